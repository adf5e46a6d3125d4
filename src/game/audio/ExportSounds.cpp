/*
 * Writes the game's synthesised sounds to a directory as WAV files. The bank is built afresh by
 * SoundBankSynth, bypassing the cached one, and the voices come from CharacterVoices. A failed
 * file is logged and turns the exit code to 1, but the others are still written.
 */
#include "game/audio/ExportSounds.h"

#include <filesystem>
#include <system_error>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "game/audio/CharacterVoices.h"
#include "game/audio/SoundBankSynth.h"

namespace game
{
namespace
{
bool WriteOne(const std::filesystem::path& dir, const std::string& name,
              const engine::AudioClip& clip)
{
    const std::string path = (dir / (name + ".wav")).string();
    if (engine::WavFile::Write(path, clip))
        return true;
    engine::Log::Error("Cannot write " + path);
    return false;
}
}  // namespace

int ExportSounds(const std::string& dir)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // An existing directory is no error here; a real failure ends the export before any sound is
    // made.
    if (ec)
    {
        engine::Log::Error("Cannot create " + dir + ": " + ec.message());
        return 1;
    }
    const int rate = engine::AudioSystem::kDefaultRate;
    bool ok = true;
    int count = 0;
    auto bank = SoundBankSynth::Build(rate);
    for (const auto& [name, clip] : bank->NamedClips())
    {
        // WriteOne stands before `&& ok` on purpose: the other way round, one failure would
        // short-circuit the writes after it.
        ok = WriteOne(dir, name, *clip) && ok;
        ++count;
    }
    for (int skin = 1; skin <= CharacterVoices::kSkinCount; ++skin)
    {
        CharacterSoundBankPtr voice = CharacterVoices::Get(skin, rate);
        // Silent skins have no voice to write.
        if (!voice)
            continue;
        for (const auto* list : {&voice->Up, &voice->Down, &voice->Additional})
            for (const auto& clip : *list)
            {
                ok = WriteOne(dir, clip->name(), *clip) && ok;
                ++count;
            }
    }
    engine::Log::Info("Exported " + std::to_string(count) + " sounds to " + dir);
    return ok ? 0 : 1;
}

}  // namespace game
