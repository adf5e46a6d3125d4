#pragma once
// The synthesised sound bank kept on disk, so that later launches read it
// back in milliseconds instead of making it again. One file per sample rate,
// stamped with the synthesiser's version and closed by a checksum: a copy of
// another version, a truncated or a damaged one is refused with the reason,
// and the caller makes the bank afresh.
#include <cstdint>
#include <memory>
#include <string>

#include "game/audio/SoundBank.h"

namespace game
{

class SoundBankCache
{
public:
    enum class Result
    {
        Read,
        Missing,
        OtherVersion,
        Damaged
    };

    // The folder the bank is kept in; empty keeps none (tests, the web).
    static void SetDirectory(std::string dir);
    static const std::string& Directory();
    // The file of `sampleRate` in the folder, or empty when none is kept.
    static std::string PathFor(int sampleRate);

    // Reads the bank at `path`; null unless the result is Read. `why` says
    // what was wrong with a refused file.
    static std::shared_ptr<SoundBank> Load(const std::string& path, int sampleRate, Result& result,
                                           std::string& why);
    // Writes the bank to `path` (whole or not at all: a file beside it is
    // renamed over it), making the folder when missing.
    static bool Save(const std::string& path, const SoundBank& bank, int sampleRate,
                     std::string& error);

    static std::uint64_t SynthVersion();
};

}  // namespace game
