#pragma once
// One layer of a controller: its states, the default one, and the
// transitions that may leave any state. Layers run in order; a later layer's
// tracks overwrite an earlier one's on the same property.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorState.h"

namespace engine
{

class AnimatorControllerLayer
{
public:
    explicit AnimatorControllerLayer(std::string name) : name_(std::move(name)) {}
    AnimatorControllerLayer(const AnimatorControllerLayer&) = delete;
    AnimatorControllerLayer& operator=(const AnimatorControllerLayer&) = delete;

    const std::string& name() const { return name_; }

    // The first state added becomes the default one. States are kept by
    // address: references stay valid as more are added.
    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr);
    const std::vector<std::unique_ptr<AnimatorState>>& states() const { return states_; }
    // By short name hash or "Layer.state" hash; null when absent.
    AnimatorState* FindState(std::uint32_t hash) const;

    AnimatorState* defaultState() const { return defaultState_; }
    void SetDefaultState(AnimatorState& state) { defaultState_ = &state; }

    // Checked before the current state's own transitions.
    AnimatorStateTransition& AddAnyStateTransition(AnimatorState& destination);
    const std::vector<std::unique_ptr<AnimatorStateTransition>>& anyStateTransitions() const
    {
        return anyStateTransitions_;
    }

private:
    std::string name_;
    std::vector<std::unique_ptr<AnimatorState>> states_;
    AnimatorState* defaultState_ = nullptr;
    std::vector<std::unique_ptr<AnimatorStateTransition>> anyStateTransitions_;
};

}  // namespace engine
