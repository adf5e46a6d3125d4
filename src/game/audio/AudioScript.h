#pragma once
// Plays one clip on one source on request, outside the mixer controller.
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"

namespace game
{

class AudioScript : public engine::Component
{
public:
    engine::AudioClipPtr SoundClip;
    engine::Handle<engine::AudioSource> SoundSource;

    void Start() override;
    void SoundPlay();
};

}  // namespace game
