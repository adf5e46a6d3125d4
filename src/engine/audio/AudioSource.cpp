/*
 * Lets a component start its sound only while active and enabled.
 */
#include "engine/audio/AudioSource.h"

namespace engine
{

void AudioSource::Play()
{
    if (!isActiveAndEnabled())
        return;
    playback_.Play();
}

}  // namespace engine
