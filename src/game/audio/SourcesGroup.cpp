/*
 * Creates a set of audio sources on one host object and applies volume, pause and unpause to the
 * whole set, passing over handles whose source is gone.
 */
#include "game/audio/SourcesGroup.h"

#include <algorithm>

namespace game
{

SourcesGroup::SourcesGroup(int size, engine::GameObject& host) : InitialSize(size), host_(&host)
{
    // Room for eight extra sources before the vector has to reallocate.
    Source.reserve(static_cast<std::size_t>(size) + 8);
    for (int i = 0; i < size; ++i) Source.push_back(&host.AddComponent<engine::AudioSource>());
}

void SourcesGroup::FadeOutGroup(float vol)
{
    // A vol of 0.25 sets 0.75; 1 or more silences the group.
    const float volume = 1.0f - std::clamp(vol, 0.0f, 1.0f);
    for (const engine::Handle<engine::AudioSource>& source : Source)
        if (source)
            source->SetVolume(volume);
}

void SourcesGroup::PauseGroup()
{
    for (const engine::Handle<engine::AudioSource>& source : Source)
        if (source)
            source->Pause();
}

void SourcesGroup::UnPauseGroup()
{
    for (const engine::Handle<engine::AudioSource>& source : Source)
        if (source)
            source->UnPause();
}

}  // namespace game
