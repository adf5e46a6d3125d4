#pragma once
// A fixed set of audio sources used in turn, plus extra sources created
// while all of them are busy (those come and go, see MainMixerController).
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace game
{

class SourcesGroup
{
public:
    // The source to use next; cycles over the first InitialSize sources only.
    int PlayFromIndex = 0;
    std::vector<engine::AudioSource*> Source;
    int InitialSize = 0;

    SourcesGroup() = default;
    // Creates `size` new audio sources on `host`.
    SourcesGroup(int size, engine::GameObject& host);

    // Every source at the volume 1 - vol (vol limited to 0..1).
    void FadeOutGroup(float vol);
    void PauseGroup();
    void UnPauseGroup();

    engine::GameObject* host() const { return host_; }

private:
    engine::GameObject* host_ = nullptr;
};

}  // namespace game
