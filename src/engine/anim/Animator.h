#pragma once
// Runs an AnimatorController on its object: keeps the parameter values and,
// per layer, the current state and its time; each evaluation advances the
// time, fires the clip's events, takes at most one transition per layer and
// samples the current clip onto the object and its children.
//
// When: each animator evaluates itself in its LateUpdate, so every Update and
// routine of the frame has already set its parameters and Play requests, and
// those take effect the same frame. Relative to other components' LateUpdate
// it runs in component order, as LateUpdates do.
//
// Cross-fades are not blended: a transition or CrossFade switches to its
// destination at once (the duration is kept but not used). Properties that
// the new state's clip does not animate keep their last values.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/TrackTargets.h"
#include "engine/core/Component.h"

namespace engine
{

enum class AnimatorUpdateMode
{
    Normal,        // game time: stops at time scale 0
    UnscaledTime,  // real time: UI that moves while the game is paused
};

class Animator : public Component
{
public:
    // Play's "keep the current time if the state is already playing".
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // FNV-1a of the name: the id parameters and states are looked up by.
    static std::uint32_t StringToHash(std::string_view name);

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const
    {
        return controller_;
    }
    // Starts over: default states, default parameter values.
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

    // Parameters, by name or by StringToHash id. Unknown names log a warning
    // and are ignored; reading one gives the type's zero. Names are views: a
    // constant longer than a short string would allocate on every call.
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(std::uint32_t id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(std::uint32_t id);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(std::uint32_t id, bool value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(std::uint32_t id, int value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(std::uint32_t id, float value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(std::uint32_t id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(std::uint32_t id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(std::uint32_t id) const;
    // Whether a trigger is set and not yet consumed.
    bool IsTriggerSet(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool HasParameter(const std::string& name) const;

    // Makes `stateName` current on `layer` at the next evaluation (this
    // frame's, when called before LateUpdate), sampled at exactly
    // `normalizedTime`. kKeepTime: from the start if the state is not already
    // current, else where it is. Re-playing the current state moves its time
    // without calling its behaviours again.
    void Play(const std::string& stateName, int layer = 0, float normalizedTime = kKeepTime);
    // The same as Play (no blending: see above).
    void CrossFade(const std::string& stateName, float duration, int layer = 0,
                   float normalizedTime = kKeepTime);
    bool HasState(int layer, std::uint32_t stateHash) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }
    // Never true: transitions switch at once.
    bool IsInTransition(int /*layer*/) const { return false; }

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    // Deactivating the object normally starts the machine over when it comes
    // back (default states and parameters); disabling only the component
    // (`SetEnabled(false)`) always keeps everything, to resume where it was.
    bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepAnimatorStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // Back to default states and parameter values, as on creation.
    void Rebind();
    // One evaluation of `deltaTime` seconds (before the animator's speed);
    // LateUpdate calls it with the frame's time. Public for tools and tests.
    void Evaluate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct ParameterValue
    {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct LayerPlayback
    {
        const AnimatorState* state = nullptr;
        float time = 0.0f;                         // seconds into the state, not wrapped
        bool entered = false;                      // OnStateEnter delivered for `state`
        const AnimatorState* requested = nullptr;  // pending Play
        float requestedTime = 0.0f;
    };

    ParameterValue* Value(std::uint32_t id, const char* op);
    const ParameterValue* Value(std::uint32_t id) const;
    void ResetParameters();
    void ResetLayers();

    void EvaluateLayer(int index, float deltaTime);
    void Advance(int index, float deltaTime);
    void FireEvents(int index, float from, float to, bool includeFrom);
    const AnimatorStateTransition* FindTransition(int index, float prevNormalized) const;
    int ParameterIndex(const AnimatorCondition& c) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    bool ExitTimeReached(const AnimatorStateTransition& t, float prevNormalized, float normalized,
                         bool loop) const;
    // Both return false when a callback changed the machine meanwhile.
    bool TakeTransition(int index, const AnimatorStateTransition& t);
    bool ChangeState(int index, const AnimatorState* next, float time);
    void Sample(int index);
    float StateSpeed(const AnimatorState& state) const;
    AnimatorStateInfo Info(const LayerPlayback& playback) const;

    friend class AnimationClip;
    std::shared_ptr<const AnimatorController> controller_;
    TrackTargets trackTargets_;  // what the clips write, kept between samples
    std::vector<ParameterValue> values_;
    std::vector<LayerPlayback> layers_;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;
    bool needsRebind_ = false;
    // Bumped whenever a layer's state changes or the machine starts over, so
    // an evaluation notices when an event or behaviour changed it under it.
    std::uint64_t generation_ = 0;
};

}  // namespace engine
