/*
 * Plays a controller's states layer by layer and lets callbacks alter the machine while it runs.
 * LateUpdate calls Evaluate, which for each layer applies a pending Play or the first entry, or
 * else advances time and fires events, then takes at most one transition, samples the clip and
 * updates the behaviours. Setters and Play only store values that this pass reads later. State
 * changes and rebinds raise generation_; code that has run callbacks compares it with a saved copy
 * and stops if it moved.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine
{

namespace
{
// A frame that jumps over more passes of a short looping clip than this only
// fires the events of the first ones: a hitch must not stall the frame.
constexpr int kMaxEventPasses = 64;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
{
    SetRuntimeAnimatorController(std::move(controller));
}

std::uint32_t Animator::StringToHash(std::string_view name)
{
    // FNV-1a mixes in each byte before multiplying, and the 32-bit product is meant to wrap.
    // Reading the characters as unsigned keeps bytes above 127 from being sign-extended on
    // platforms where char is signed.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name)
    {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller)
{
    controller_ = std::move(controller);
    // A null controller is accepted: Rebind then leaves no parameters and no layers, and Evaluate
    // returns at once.
    if (controller_)
        trackTargets_.Prepare(*controller_);
    Rebind();
}

// ---- parameters -----------------------------------------------------------

Animator::ParameterValue* Animator::Value(std::uint32_t id, const char* op)
{
    const int index = controller_ ? controller_->FindParameter(id) : -1;
    if (index < 0)
    {
        Log::Warning(std::string("Animator.") + op + " on '" + gameObject().name() +
                     "': no parameter with id " + std::to_string(id));
        return nullptr;
    }
    if (static_cast<std::size_t>(index) >= values_.size())
        ResetParameters();  // parameters were added after this animator started
    // Points into values_, so it is valid only until the next ResetParameters. The setters write
    // through it immediately and do not keep it.
    return &values_[static_cast<std::size_t>(index)];
}

// The reading side neither logs nor rebuilds values_. A null result becomes false, 0 or 0.0f in
// the getters.
const Animator::ParameterValue* Animator::Value(std::uint32_t id) const
{
    const int index = controller_ ? controller_->FindParameter(id) : -1;
    if (index < 0 || static_cast<std::size_t>(index) >= values_.size())
        return nullptr;
    return &values_[static_cast<std::size_t>(index)];
}

void Animator::SetTrigger(std::uint32_t id)
{
    // Triggers share the bool field, which is why IsTriggerSet can use GetBool. TakeTransition
    // clears the field once a transition has used it.
    if (ParameterValue* v = Value(id, "SetTrigger"))
        v->b = true;
}

void Animator::ResetTrigger(std::uint32_t id)
{
    if (ParameterValue* v = Value(id, "ResetTrigger"))
        v->b = false;
}

void Animator::SetBool(std::uint32_t id, bool value)
{
    if (ParameterValue* v = Value(id, "SetBool"))
        v->b = value;
}

void Animator::SetInteger(std::uint32_t id, int value)
{
    if (ParameterValue* v = Value(id, "SetInteger"))
        v->i = value;
}

void Animator::SetFloat(std::uint32_t id, float value)
{
    if (ParameterValue* v = Value(id, "SetFloat"))
        v->f = value;
}

bool Animator::GetBool(std::uint32_t id) const
{
    const ParameterValue* v = Value(id);
    return v && v->b;
}

int Animator::GetInteger(std::uint32_t id) const
{
    const ParameterValue* v = Value(id);
    return v ? v->i : 0;
}

float Animator::GetFloat(std::uint32_t id) const
{
    const ParameterValue* v = Value(id);
    return v ? v->f : 0.0f;
}

bool Animator::HasParameter(const std::string& name) const
{
    return controller_ && controller_->FindParameter(StringToHash(name)) >= 0;
}

void Animator::ResetParameters()
{
    values_.clear();
    if (!controller_)
        return;
    // values_ must keep the order of the controller's parameters, because the index from
    // FindParameter is used on both.
    for (const AnimatorControllerParameter& p : controller_->parameters())
        values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
}

// ---- playback control ------------------------------------------------------

void Animator::Play(const std::string& stateName, int layer, float normalizedTime)
{
    if (!controller_ || layer < 0 || layer >= layerCount())
    {
        Log::Warning("Animator.Play on '" + gameObject().name() + "': no layer " +
                     std::to_string(layer));
        return;
    }
    const AnimatorState* state = controller_->layer(layer).FindState(StringToHash(stateName));
    if (!state)
    {
        Log::Warning("Animator.Play on '" + gameObject().name() + "': no state '" + stateName +
                     "'");
        return;
    }
    LayerPlayback& p = layers_[static_cast<std::size_t>(layer)];
    // Only recorded here; EvaluateLayer carries it out. Of several calls before the next
    // evaluation, the last one wins.
    p.requested = state;
    p.requestedTime = normalizedTime;
}

void Animator::CrossFade(const std::string& stateName, float /*duration*/, int layer,
                         float normalizedTime)
{
    Play(stateName, layer, normalizedTime);
}

bool Animator::HasState(int layer, std::uint32_t stateHash) const
{
    return controller_ && layer >= 0 && layer < controller_->layerCount() &&
           controller_->layer(layer).FindState(stateHash) != nullptr;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    if (layer < 0 || layer >= layerCount())
        return {};
    return Info(layers_[static_cast<std::size_t>(layer)]);
}

AnimatorStateInfo Animator::Info(const LayerPlayback& p) const
{
    AnimatorStateInfo info;
    if (!p.state)
        return info;
    info.shortNameHash = p.state->nameHash();
    info.fullPathHash = p.state->fullPathHash();
    // Points at the state's own string, so the info must not outlive the state.
    info.name = &p.state->name();
    info.length = p.state->length();
    // The whole part counts finished passes: 3 s into a 2 s state gives 1.5, halfway through the
    // second pass.
    info.normalizedTime = p.time / info.length;
    info.speed = p.state->speed();
    // StateSpeed already includes the state's own speed, so dividing by that leaves the
    // parameter's share: speed 2 with parameter 1.5 gives 3 / 2 = 1.5. A state speed of 0 divides
    // by 1 instead and reports 0.
    info.speedMultiplier = StateSpeed(*p.state) / (info.speed != 0.0f ? info.speed : 1.0f);
    info.loop = p.state->isLooping();
    return info;
}

float Animator::StateSpeed(const AnimatorState& state) const
{
    // A hash of 0 means the state has no speed parameter. If one is named but not found, GetFloat
    // gives 0 and the state stands still.
    const float multiplier =
        state.speedParameterHash() != 0 ? GetFloat(state.speedParameterHash()) : 1.0f;
    return state.speed() * multiplier;
}

// ---- lifecycle -------------------------------------------------------------

void Animator::Rebind()
{
    ResetParameters();
    ResetLayers();
    // Tells an evaluation already under way, for example one whose event called this, that its
    // layer data has been replaced.
    ++generation_;
    needsRebind_ = false;
}

void Animator::ResetLayers()
{
    // Each layer returns to its default state with `entered` false, so OnStateEnter comes with the
    // next evaluation. OnStateExit is not called for the state being dropped, and a pending Play
    // is lost.
    const int count = controller_ ? controller_->layerCount() : 0;
    layers_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        layers_[static_cast<std::size_t>(i)] = {controller_->layer(i).defaultState(), 0.0f, false,
                                                nullptr, 0.0f};
}

void Animator::OnEnable()
{
    // The reset waits until the object returns, so the old values stay readable while it is
    // inactive. Parameters and Play requests set in the meantime are discarded here.
    if (needsRebind_)
        Rebind();
}

void Animator::OnDisable()
{
    // Deactivation, not a plain disable: start over when the object comes back.
    if (!keepStateOnDisable_ && !gameObject().activeInHierarchy())
        needsRebind_ = true;
}

void Animator::LateUpdate()
{
    Evaluate(updateMode_ == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                             : Time::deltaTime());
}

// ---- evaluation ------------------------------------------------------------

void Animator::Evaluate(float deltaTime)
{
    if (!controller_)
        return;
    // Held for the evaluation: an event may swap the controller under us.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    const float dt = deltaTime * speed_;
    // layerCount() is read again on each turn because a callback may install a controller with
    // fewer layers.
    for (int i = 0; i < layerCount(); ++i) EvaluateLayer(i, dt);
}

void Animator::EvaluateLayer(int index, float deltaTime)
{
    LayerPlayback& p = layers_[static_cast<std::size_t>(index)];
    if (!p.state)
        return;
    // Any callback below (behaviours, events) may change this machine; once it
    // has, this evaluation stops touching the layer.
    bool advance = true;
    // A state that was just entered or moved by Play is not advanced in this evaluation, so it is
    // first shown at exactly the requested time.
    if (p.requested)
    {
        const AnimatorState* next = p.requested;
        const float n = p.requestedTime;
        // Cleared before any callback runs, so a Play made from OnStateExit or OnStateEnter
        // survives and is handled by the next evaluation.
        p.requested = nullptr;
        const bool keepTime = std::isinf(n) && n < 0.0f;
        // If the requested state is current but not yet entered, it takes the other branch, so its
        // OnStateEnter is still delivered.
        if (next == p.state && p.entered)
        {
            if (!keepTime)
            {
                // Turns the fraction into seconds: 0.5 of a 4 s state is 2 s. Events that the jump
                // skips are not fired.
                p.time = n * next->length();
                advance = false;
            }
        }
        else
        {
            if (!ChangeState(index, next, keepTime ? 0.0f : n * next->length()))
                return;
            advance = false;
        }
    }
    else if (!p.entered)
    {
        if (!ChangeState(index, p.state, 0.0f))
            return;
        advance = false;
    }
    // Saved after ChangeState, which raises the counter itself. Saving it earlier would make an
    // ordinary state entry look like interference.
    const std::uint64_t generation = generation_;
    const LayerPlayback& cur = layers_[static_cast<std::size_t>(index)];
    // Must be taken before Advance: FindTransition compares it with the new time to see whether an
    // exit time was crossed.
    const float prevNormalized = cur.time / cur.state->length();
    if (advance)
        Advance(index, deltaTime);
    if (generation_ != generation)
        return;
    if (const AnimatorStateTransition* t = FindTransition(index, prevNormalized))
    {
        Sample(index);  // the source's last pose, so it ends where its clip ends
        if (!TakeTransition(index, *t))
            return;
    }
    Sample(index);
    // Saved again because a transition has just raised the counter. After a transition, the
    // destination's behaviours get OnStateUpdate in the same evaluation as OnStateEnter.
    const std::uint64_t settled = generation_;
    const LayerPlayback& now = layers_[static_cast<std::size_t>(index)];
    const AnimatorStateInfo info = Info(now);
    for (const auto& b : now.state->behaviours())
    {
        b->OnStateUpdate(*this, info, index);
        if (generation_ != settled)
            return;
    }
}

void Animator::Advance(int index, float deltaTime)
{
    // Time is not wrapped or capped at the state's length, so passes can be counted and exit times
    // above 1 can be reached. A negative speed runs it back and stops at 0. `p` must not be used
    // after FireEvents, since an event may resize layers_.
    LayerPlayback& p = layers_[static_cast<std::size_t>(index)];
    const float from = p.time;
    p.time += deltaTime * StateSpeed(*p.state);
    if (p.time < 0.0f)
        p.time = 0.0f;
    // Events fire only while playback moves forward.
    if (p.time > from)
        FireEvents(index, from, p.time, false);
}

// Fires the events after `from` up to and including `to`. An event exactly at `to` is therefore
// not repeated when the next call starts there. `includeFrom` is for entering a state at 0, where
// nothing earlier could have fired the events at 0.
void Animator::FireEvents(int index, float from, float to, bool includeFrom)
{
    const AnimatorState* state = layers_[static_cast<std::size_t>(index)].state;
    const AnimationClip* clip = state->motion().get();
    if (!clip || clip->events().empty())
        return;
    const float pass = state->length();
    const bool loop = clip->isLooping();
    // Numbers of the passes touched by the interval; a clip that does not loop has just pass 0.
    // With 2 s passes and an event at 0.5 s, moving from 1.8 to 2.6 covers passes 0 and 1: the
    // event falls at 0.5, which is skipped, and at 2.5, which fires.
    const int first = loop ? static_cast<int>(std::floor(from / pass)) : 0;
    int last = loop ? static_cast<int>(std::floor(to / pass)) : 0;
    if (last - first >= kMaxEventPasses)
        last = first + kMaxEventPasses - 1;
    const std::uint64_t generation = generation_;
    for (int k = first; k <= last; ++k)
        for (const AnimationEvent& e : clip->events())
        {
            const float at = static_cast<float>(k) * pass + e.time;
            // Events are sorted by time, so the rest of this pass lies beyond `to` as well.
            if (at > to)
                break;
            if (at < from || (at == from && !includeFrom) || !e.function)
                continue;
            // The callback may swap the controller or rebind, so the counter is checked before the
            // next event is run.
            e.function(*this);
            if (generation_ != generation)
                return;
        }
}

// Any-state transitions are tried before the state's own, and within each list the first match
// wins. The result still belongs to the controller.
const AnimatorStateTransition* Animator::FindTransition(int index, float prevNormalized) const
{
    const LayerPlayback& p = layers_[static_cast<std::size_t>(index)];
    const float normalized = p.time / p.state->length();
    const bool loop = p.state->isLooping();
    for (const auto& t : controller_->layer(index).anyStateTransitions())
    {
        if (t->destinationState() == p.state && !t->canTransitionToSelf())
            continue;
        if (ExitTimeReached(*t, prevNormalized, normalized, loop) && ConditionsHold(*t))
            return t.get();
    }
    for (const auto& t : p.state->transitions())
        if (ExitTimeReached(*t, prevNormalized, normalized, loop) && ConditionsHold(*t))
            return t.get();
    return nullptr;
}

bool Animator::ExitTimeReached(const AnimatorStateTransition& t, float prevNormalized,
                               float normalized, bool loop) const
{
    if (!t.hasExitTime())
        return true;
    // On a looping state with exit 0.75, moving from 0.7 to 0.8 raises the floor from -1 to 0, so
    // it counts as reached; moving from 0.8 to 0.9 does not. The conditions must hold in that same
    // evaluation, or the transition waits for the next pass.
    const float exit = t.exitTime();
    // Below 1 on a looping source: reached each time a pass crosses that fraction.
    if (loop && exit < 1.0f)
        return std::floor(normalized - exit) > std::floor(prevNormalized - exit);
    // Stays true once reached, so conditions that become true later can still start the
    // transition.
    return normalized >= exit;
}

int Animator::ParameterIndex(const AnimatorCondition& c) const
{
    // The condition remembers its index together with the controller it was looked up in, which
    // saves a search on each evaluation. A failed lookup is not remembered, so a parameter added
    // later is still found.
    if (c.indexedIn != controller_.get())
    {
        c.parameterIndex = controller_->FindParameter(c.parameterHash);
        c.indexedIn = c.parameterIndex >= 0 ? controller_.get() : nullptr;
    }
    return c.parameterIndex;
}

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const
{
    // All conditions must hold, and a transition without any passes. One whose parameter is
    // unknown, or has no value yet, blocks the transition.
    for (const AnimatorCondition& c : t.conditions())
    {
        const int index = ParameterIndex(c);
        if (index < 0 || static_cast<std::size_t>(index) >= values_.size())
            return false;
        const ParameterValue& v = values_[static_cast<std::size_t>(index)];
        const AnimatorControllerParameterType type =
            controller_->parameters()[static_cast<std::size_t>(index)].type;
        // Numeric modes compare as float: an integer parameter of 3 passes Greater with threshold
        // 2. If and IfNot ignore this and read the bool field.
        const float value =
            type == AnimatorControllerParameterType::Float ? v.f : static_cast<float>(v.i);
        bool holds = false;
        switch (c.mode)
        {
            case AnimatorConditionMode::If:
                holds = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = value == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = value != c.threshold;
                break;
        }
        if (!holds)
            return false;
    }
    return true;
}

bool Animator::TakeTransition(int index, const AnimatorStateTransition& t)
{
    // The triggers this transition fired on are used up.
    for (const AnimatorCondition& c : t.conditions())
    {
        // ConditionsHold has already found this parameter, so the index is not checked again. Only
        // If uses up a trigger; IfNot leaves it alone. Clearing comes before ChangeState, so a
        // trigger set again by a callback is kept.
        const int p = ParameterIndex(c);
        if (c.mode == AnimatorConditionMode::If &&
            controller_->parameters()[static_cast<std::size_t>(p)].type ==
                AnimatorControllerParameterType::Trigger)
            values_[static_cast<std::size_t>(p)].b = false;
    }
    const AnimatorState* next = t.destinationState();
    // The offset is a fraction of the destination's length: 0.25 of a 2 s state starts at 0.5 s,
    // and then the events at time 0 do not fire.
    return ChangeState(index, next, t.offset() * next->length());
}

bool Animator::ChangeState(int index, const AnimatorState* next, float time)
{
    const std::uint64_t before = generation_;
    {
        LayerPlayback& p = layers_[static_cast<std::size_t>(index)];
        // A state that never received OnStateEnter gets no OnStateExit either.
        if (p.entered && p.state)
        {
            const AnimatorStateInfo info = Info(p);
            for (const auto& b : p.state->behaviours()) b->OnStateExit(*this, info, index);
        }
    }
    // An exit callback may have rebound the machine or removed this layer. Continuing would
    // overwrite the newer state or index past the end.
    if (generation_ != before || index >= layerCount())
        return false;
    LayerPlayback& p = layers_[static_cast<std::size_t>(index)];
    // Set before the enter callbacks, so a behaviour that asks for the current state info sees the
    // new state. `requested` is left alone to keep a Play made during exit.
    p.state = next;
    p.time = time;
    p.entered = true;
    const std::uint64_t mine = ++generation_;
    const AnimatorStateInfo info = Info(p);
    for (const auto& b : next->behaviours())
    {
        b->OnStateEnter(*this, info, index);
        if (generation_ != mine)
            return false;
    }
    // A state entered at its start fires the events at its first instant.
    if (time == 0.0f)
        FireEvents(index, 0.0f, 0.0f, true);
    // The events at the start may have changed the machine too, so the caller needs this last
    // check before it samples.
    return generation_ == mine;
}

void Animator::Sample(int index)
{
    const LayerPlayback& p = layers_[static_cast<std::size_t>(index)];
    // A state without a clip writes nothing, so the objects keep their last pose.
    const AnimationClip* clip = p.state->motion().get();
    if (!clip)
        return;
    const float length = clip->length();
    float t = p.time;
    // Must come first, since fmod by zero gives NaN. Otherwise a looping 2 s clip at 5 s is
    // sampled at 1 s and at exactly 2 s starts again from 0, while one that does not loop holds
    // its last pose.
    if (length <= 0.0f)
        t = 0.0f;
    else if (clip->isLooping())
        t = std::fmod(t, length);
    else if (t > length)
        t = length;
    clip->Sample(t, *this);
}

}  // namespace engine
