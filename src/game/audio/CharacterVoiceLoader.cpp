/*
 * Installs a skin's voice in the shared sound bank, at once if CharacterVoices has it ready,
 * otherwise through a coroutine one frame later. A silent skin counts as ready, and Apply then
 * stores null.
 */
#include "game/audio/CharacterVoiceLoader.h"

#include "engine/audio/AudioSystem.h"
#include "game/audio/CharacterVoices.h"
#include "game/audio/MainMixerController.h"
#include "game/audio/SoundBank.h"

namespace game
{

void CharacterVoiceLoader::Start()
{
    if (CharacterVoices::Ready(skinNumber, engine::AudioSystem::Instance().sampleRate()))
        Apply();
    else
        StartCoroutine(MakeNextFrame());
}

void CharacterVoiceLoader::Apply()
{
    if (SoundBank* bank = MainMixerController::SoundBank())
        bank->CharacterJump =
            CharacterVoices::Get(skinNumber, engine::AudioSystem::Instance().sampleRate());
}

engine::Routine CharacterVoiceLoader::MakeNextFrame()
{
    SoundBank* bank = MainMixerController::SoundBank();
    // Remembered for comparison after the wait, as the bank can outlive a scene and may already
    // hold a voice.
    const CharacterSoundBankPtr before = bank ? bank->CharacterJump : nullptr;
    co_await engine::NextFrame();
    // The shop's choice in between wins over the saved one.
    bank = MainMixerController::SoundBank();
    if (bank && bank->CharacterJump == before)
        Apply();
}

}  // namespace game
