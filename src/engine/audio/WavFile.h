#pragma once
// Whole-file WAV reading and writing (RIFF, PCM 16-bit or 32-bit float).
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine
{

class WavFile
{
public:
    // Writes `clip` as 16-bit PCM. False, with the reason in `error` when
    // given, unless the whole file was written.
    static bool Write(const std::string& path, const AudioClip& clip, std::string* error = nullptr);
    // Reads PCM 16-bit or float 32-bit; null (and a log line) otherwise.
    static AudioClipPtr Read(const std::string& path);
};

}  // namespace engine
