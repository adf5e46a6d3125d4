#pragma once
// Whole-file WAV reading and writing (RIFF, PCM 16-bit or 32-bit float).
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine
{

class WavFile
{
public:
    // Writes `clip` as 16-bit PCM. False when the file cannot be written.
    static bool Write(const std::string& path, const AudioClip& clip);
    // Reads PCM 16-bit or float 32-bit; null (and a log line) otherwise.
    static AudioClipPtr Read(const std::string& path);
};

}  // namespace engine
