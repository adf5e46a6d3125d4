/*
 * Builds clips out of float, colour and sprite tracks plus timed events, and writes the tracks'
 * values for a moment onto the animated objects. The Add methods insert colour keys, sprite keys
 * and events in time order, which the binary search in SegmentStart and the event loop in Animator
 * depend on. Sample fetches one resolved target per track from the animator, then evaluates each
 * track and writes the result. Events are only stored here; Animator fires them.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/IColorAnimatable.h"
#include "engine/anim/ISpriteAnimatable.h"
#include "engine/core/GameObject.h"

namespace engine
{

namespace
{

// Index of the last key at or before `time`, or 0 when `time` precedes them all. With keys at 0, 1
// and 2, time 1 finds the key at 2 as `next` and returns 1. An empty vector also gives 0, so
// callers must rule that out before indexing.
template <typename Key>
std::size_t SegmentStart(const std::vector<Key>& keys, float time)
{
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    return next == keys.begin() ? 0 : static_cast<std::size_t>(next - keys.begin()) - 1;
}

template <typename Key>
void InsertByTime(std::vector<Key>& keys, Key key)
{
    auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                               [](float t, const Key& k) { return t < k.time; });
    keys.insert(at, std::move(key));
}

}  // namespace

Color ColorTrack::Evaluate(float time) const
{
    if (keys.empty())
        return Color::white();
    const std::size_t i = SegmentStart(keys, time);
    // Covers a time before the first key, exactly on a key, and past the last key. What remains
    // lies strictly between two keys, so the division below has a positive divisor: from 1 s to 3
    // s, time 1.5 gives 0.25 before easing.
    if (time <= keys[i].time || i + 1 == keys.size())
        return keys[i].color;
    const ColorKey& a = keys[i];
    const ColorKey& b = keys[i + 1];
    const float w = Easing::Apply(a.ease, (time - a.time) / (b.time - a.time));
    return {a.color.r + (b.color.r - a.color.r) * w, a.color.g + (b.color.g - a.color.g) * w,
            a.color.b + (b.color.b - a.color.b) * w, a.color.a + (b.color.a - a.color.a) * w};
}

const std::shared_ptr<const Sprite>* SpriteTrack::Evaluate(float time) const
{
    // Null means there are no keys, which differs from a key whose sprite is itself null.
    if (keys.empty())
        return nullptr;
    return &keys[SegmentStart(keys, time)].sprite;
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop)
{
}

// The returned reference holds only until another float track is added, since the vector may move
// its elements as it grows.
FloatTrack& AnimationClip::AddTrack(std::string path, AnimatedProperty property,
                                    AnimationCurve curve)
{
    floatTracks_.push_back({std::move(path), property, std::move(curve), 0});
    return floatTracks_.back();
}

FloatTrack& AnimationClip::AddParameterTrack(const std::string& parameter, AnimationCurve curve)
{
    FloatTrack& t = AddTrack("", AnimatedProperty::Parameter, std::move(curve));
    t.parameterHash = Animator::StringToHash(parameter);
    return t;
}

ColorTrack& AnimationClip::AddColorTrack(std::string path, std::vector<ColorKey> keys)
{
    ColorTrack track{std::move(path), {}};
    for (ColorKey& k : keys) InsertByTime(track.keys, k);
    colorTracks_.push_back(std::move(track));
    return colorTracks_.back();
}

SpriteTrack& AnimationClip::AddSpriteTrack(std::string path, std::vector<SpriteKey> keys)
{
    SpriteTrack track{std::move(path), {}};
    for (SpriteKey& k : keys) InsertByTime(track.keys, std::move(k));
    spriteTracks_.push_back(std::move(track));
    return spriteTracks_.back();
}

void AnimationClip::AddEvent(float time, std::function<void(Animator&)> function, std::string name)
{
    InsertByTime(events_, AnimationEvent{time, std::move(function), std::move(name)});
}

void AnimationClip::Sample(float time, Animator& animator) const
{
    // Targets come as one run: float tracks, then colour, then sprite. The pointer must step once
    // per track even when the target is missing, or later tracks would write to the wrong objects.
    const TrackTargets::Target* target = animator.trackTargets_.For(*this, animator.gameObject());
    for (const FloatTrack& track : floatTracks_) SampleFloat(track, time, animator, *target++);
    for (const ColorTrack& track : colorTracks_)
    {
        if (IColorAnimatable* c = (target++)->color)
            c->SetAnimColor(track.Evaluate(time));
    }
    for (const SpriteTrack& track : spriteTracks_)
    {
        ISpriteAnimatable* s = (target++)->sprite;
        const std::shared_ptr<const Sprite>* sprite = track.Evaluate(time);
        // Only on change: setting a shared pointer costs two atomic counts.
        if (s && sprite && s->animSprite() != *sprite)
            s->SetAnimSprite(*sprite);
    }
}

void AnimationClip::SampleFloat(const FloatTrack& track, float time, Animator& animator,
                                const TrackTargets::Target& to) const
{
    const float v = track.curve.Evaluate(time);
    if (track.property == AnimatedProperty::Parameter)
    {
        // Layers evaluated later in the same Animator::Evaluate already see this value in their
        // conditions.
        animator.SetFloat(track.parameterHash, v);
        return;
    }
    GameObject* target = to.object;
    if (!target)
        return;
    Transform& t = target->transform();
    // Read afresh for each track, so separate X, Y and Z tracks on one object keep each other's
    // writes.
    Vector3 p = t.localPosition();
    Vector3 s = t.localScale();
    switch (track.property)
    {
        case AnimatedProperty::PositionX:
            p.x = v;
            t.SetLocalPosition(p);
            break;
        case AnimatedProperty::PositionY:
            p.y = v;
            t.SetLocalPosition(p);
            break;
        case AnimatedProperty::PositionZ:
            p.z = v;
            t.SetLocalPosition(p);
            break;
        case AnimatedProperty::ScaleX:
            s.x = v;
            t.SetLocalScale(s);
            break;
        case AnimatedProperty::ScaleY:
            s.y = v;
            t.SetLocalScale(s);
            break;
        case AnimatedProperty::RotationZ:
            t.SetLocalRotation(v);
            break;
        case AnimatedProperty::Alpha:
            // Colour tracks run after the float tracks, so one on the same target replaces this
            // alpha.
            if (IColorAnimatable* c = to.color)
            {
                Color col = c->animColor();
                col.a = v;
                c->SetAnimColor(col);
            }
            break;
        case AnimatedProperty::Active:
            // Calls SetActive only when the flag flips. A linear curve from 0 to 1 over one second
            // turns the object on at 0.5 s.
            if (target->activeSelf() != (v >= 0.5f))
                target->SetActive(v >= 0.5f);
            break;
        case AnimatedProperty::Parameter:
            break;
    }
}

}  // namespace engine
