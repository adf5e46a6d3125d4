#pragma once
// The tracks an AnimationClip is made of. Each names its target by a path
// from the animator's object ("" is the object itself, "Body/Tail" a
// grandchild); the path is resolved on every sample, so targets that come and
// go under the animator never leave a stale pointer behind.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"

namespace engine
{

class Animator;
class Sprite;

enum class AnimatedProperty
{
    PositionX,  // local position
    PositionY,
    PositionZ,
    ScaleX,  // local scale
    ScaleY,
    RotationZ,  // local rotation, degrees
    Alpha,      // alpha of the target's IColorAnimatable
    Active,     // the target object's active flag: on while the value is >= 0.5
    Parameter,  // a float parameter of the animator playing the clip
};

struct FloatTrack
{
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    AnimationCurve curve;
    std::uint32_t parameterHash = 0;  // for Parameter tracks
};

struct ColorKey
{
    float time = 0.0f;
    Color color;
    Ease ease = Ease::Linear;
};

// Writes the whole colour (alpha included) of the target's IColorAnimatable.
struct ColorTrack
{
    std::string path;
    std::vector<ColorKey> keys;  // ordered by time

    Color Evaluate(float time) const;
};

struct SpriteKey
{
    float time = 0.0f;
    std::shared_ptr<const Sprite> sprite;
};

// Swaps the sprite of the target's ISpriteAnimatable; each key holds until the next.
struct SpriteTrack
{
    std::string path;
    std::vector<SpriteKey> keys;  // ordered by time

    const std::shared_ptr<const Sprite>* Evaluate(float time) const;
};

// A call at a moment of the clip, fired once each time playback passes it.
struct AnimationEvent
{
    float time = 0.0f;
    std::function<void(Animator&)> function;
    std::string name;  // for logs and tests

    // An event that calls `method(args...)` on the first T found on the
    // animator's object or below it (inactive objects included), e.g.
    // AnimationEvent::Call(&PoleCrackController::PlayCrack, 2).
    template <typename T, typename... Params, typename... Args>
    static std::function<void(Animator&)> Call(void (T::*method)(Params...), Args... args)
    {
        return [method, args...](auto& animator)
        {
            if (T* target = animator.template GetComponentInChildren<T>(true))
                (target->*method)(args...);
        };
    }
};

}  // namespace engine
