#pragma once
// What the tracks of a clip write under one animator: the object each path
// names and its colour and sprite interfaces. Found once per clip and kept
// until the object tree changes (an object made, renamed, reparented or
// destroyed, a component attached or destroyed), so a playing clip looks up
// no paths and casts no components frame after frame.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine
{

class AnimationClip;
class AnimatorController;
class GameObject;
class IColorAnimatable;
class ISpriteAnimatable;

class TrackTargets
{
public:
    struct Target
    {
        GameObject* object = nullptr;
        IColorAnimatable* color = nullptr;
        ISpriteAnimatable* sprite = nullptr;
    };

    // One target per track of `clip` under `root`: its float tracks, then
    // its colour tracks, then its sprite tracks. Valid until the next call.
    const Target* For(const AnimationClip& clip, GameObject& root);

    // Makes room for the clips the animator may play, so that a state
    // entered for the first time in play allocates nothing.
    void Prepare(const AnimatorController& controller);

    // The object at `path` ("a/b/c") under `root`; `root` for an empty path.
    static GameObject* FindByPath(GameObject& root, std::string_view path);

private:
    struct Entry
    {
        const AnimationClip* clip = nullptr;
        std::uint64_t hierarchy = 0;
        std::uint64_t tree = 0;
        std::vector<Target> targets;
    };
    static void Resolve(const AnimationClip& clip, GameObject& root, Entry& entry);

    std::vector<Entry> entries_;
};

}  // namespace engine
