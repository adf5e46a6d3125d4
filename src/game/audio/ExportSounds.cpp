#include "game/audio/ExportSounds.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/OutputFile.h"
#include "game/audio/CharacterVoices.h"
#include "game/audio/SoundBankSynth.h"

namespace game
{
namespace
{
// The first file that cannot be written ends the export (a full disk
// would fail every one after it): one line says which and why.
bool WriteOne(const std::filesystem::path& dir, const std::string& name,
              const engine::AudioClip& clip)
{
    const std::string path = (dir / (name + ".wav")).string();
    std::string error;
    if (engine::WavFile::Write(path, clip, &error))
        return true;
    std::fprintf(stderr, "tailhop: cannot write the sound %s: %s\n", path.c_str(), error.c_str());
    return false;
}

// DIR itself may be new, but never its parents: a mistyped path must not
// leave folders behind anywhere (as --dump-state, it is refused).
bool MakeOutputFolder(const std::string& dir)
{
    struct stat info
    {
    };
    if (stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return true;
    std::string error;
    if (engine::OutputFile::ParentExists(dir, error) && mkdir(dir.c_str(), 0755) != 0)
        error = std::strerror(errno);
    if (!error.empty())
    {
        std::fprintf(stderr, "tailhop: cannot write the sounds into %s: %s\n", dir.c_str(),
                     error.c_str());
        return false;
    }
    return true;
}
}  // namespace

int ExportSounds(const std::string& dir)
{
    if (!MakeOutputFolder(dir))
        return 1;
    const int rate = engine::AudioSystem::kDefaultRate;
    int count = 0;
    auto bank = SoundBankSynth::Build(rate);
    for (const auto& [name, clip] : bank->NamedClips())
    {
        if (!WriteOne(dir, name, *clip))
            return 1;
        ++count;
    }
    for (int skin = 1; skin <= CharacterVoices::kSkinCount; ++skin)
    {
        CharacterSoundBankPtr voice = CharacterVoices::Get(skin, rate);
        if (!voice)
            continue;
        for (const auto* list : {&voice->Up, &voice->Down, &voice->Additional})
            for (const auto& clip : *list)
            {
                if (!WriteOne(dir, clip->name(), *clip))
                    return 1;
                ++count;
            }
    }
    engine::Log::Info("Exported " + std::to_string(count) + " sounds to " + dir);
    return 0;
}

}  // namespace game
