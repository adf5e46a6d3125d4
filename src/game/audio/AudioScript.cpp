/*
 * Hands a clip to an AudioSource and plays it; without a source, nothing happens.
 */
#include "game/audio/AudioScript.h"

namespace game
{

void AudioScript::Start()
{
    if (SoundSource)
        SoundSource->SetClip(SoundClip);
}

void AudioScript::SoundPlay()
{
    if (SoundSource)
        SoundSource->Play();
}

}  // namespace game
