#pragma once
// Where things are drawn this frame, apart from where the game reads them.
// The physics steps at 50 Hz and frames come at 60 Hz, so a moving body is
// drawn between its last two steps; what follows it on screen (the camera,
// the layers that scroll with the camera) is drawn shifted with it.
//
// Shifts are added during a frame and hold for that frame's render only:
// the renderer puts each transform at its drawn pose, draws, and puts every
// one back bit for bit, so no game code ever reads a drawn pose and play
// stays exactly repeatable. Fixed room: no allocation.
#include <array>
#include <cstddef>

#include "engine/core/Math.h"

namespace engine
{

class Transform;

class DrawnPoses
{
public:
    static constexpr std::size_t kCapacity = 16;

    // Draws `transform` moved by `delta` (world units) and turned by
    // `degrees` this frame.
    static void Shift(Transform& transform, Vector3 delta, float degrees = 0.0f);
    // Draws `follower` moved by `leader`'s shift times `scale` (per axis),
    // as the leader's shift stands when the frame is drawn: a view that
    // follows a body, the layers that scroll with the view. Follow the
    // leader of a leader after that leader's own Follow.
    static void Follow(Transform& follower, const Transform& leader, Vector3 scale);
    // The shift `transform` is drawn with, once the frame is drawn (zero
    // when none).
    static Vector3 ShiftOf(const Transform& transform);

    // The renderer's calls, in pairs around the drawing.
    static void Apply();
    static void Restore();
    // Forgets this frame's shifts (after the render).
    static void Clear();

private:
    struct Entry
    {
        Transform* transform = nullptr;
        Vector3 delta{};
        float degrees = 0.0f;
        const Transform* leader = nullptr;  // set for a Follow
        Vector3 scale{};
        // The local pose Apply replaced, put back by Restore.
        Vector3 savedPosition{};
        float savedRotation = 0.0f;
        bool applied = false;
    };
    // Shifts of an earlier frame never reach a render: their transforms
    // may be gone.
    static void ForgetEarlierFrames();
    static Entry* Find(const Transform& transform);
    static Entry* Add(Transform& transform);
    static void ResolveFollowers();

    static std::array<Entry, kCapacity> entries_;
    static inline std::size_t count_ = 0;
    static inline int frame_ = -1;
    static inline bool applied_ = false;
};

}  // namespace engine
