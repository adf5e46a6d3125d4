#pragma once
// A fixed set of audio sources used in turn, plus extra sources created
// while all of them are busy (those come and go, see MainMixerController).
// The groups are the mixer's statics and outlive the object the sources sit
// on: they hold handles, and a source whose object is gone reads null and is
// skipped.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game
{

class SourcesGroup
{
public:
    // The source to use next; cycles over the first InitialSize sources only.
    int PlayFromIndex = 0;
    std::vector<engine::Handle<engine::AudioSource>> Source;
    int InitialSize = 0;

    SourcesGroup() = default;
    // Creates `size` new audio sources on `host`.
    SourcesGroup(int size, engine::GameObject& host);

    // Every source at the volume 1 - vol (vol limited to 0..1).
    void FadeOutGroup(float vol);
    void PauseGroup();
    void UnPauseGroup();

    engine::GameObject* host() const { return host_.Get(); }

private:
    engine::Handle<engine::GameObject> host_;
};

}  // namespace game
