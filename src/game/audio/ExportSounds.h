#pragma once
// --export-sounds DIR: writes every clip of the sound bank and every skin's
// voice as a WAV file named after its slot ("PickUps.Diamond.wav",
// "cat_03.Up.0.wav"), at the device's default rate.
#include <string>

namespace game
{

// Returns the process exit code: 0 on success, 1 when a file failed.
int ExportSounds(const std::string& dir);

}  // namespace game
