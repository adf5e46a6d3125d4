#pragma once
// The shape of an animation state machine, built in code and shared by every
// Animator that runs it: parameters with their defaults, and layers of states.
// The animators keep the parameter values and the playback of each layer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorControllerLayer.h"

namespace engine
{

enum class AnimatorControllerParameterType
{
    Float,
    Int,
    Bool,
    Trigger,  // a bool that a transition clears when it fires on it
};

struct AnimatorControllerParameter
{
    std::string name;
    std::uint32_t nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

class AnimatorController
{
public:
    // Starts with one layer, "Base Layer".
    explicit AnimatorController(std::string name = "");
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    const std::string& name() const { return name_; }

    AnimatorControllerParameter& AddParameter(const std::string& name,
                                              AnimatorControllerParameterType type);
    void AddTrigger(const std::string& name);
    void AddBool(const std::string& name, bool defaultValue = false);
    void AddInt(const std::string& name, int defaultValue = 0);
    void AddFloat(const std::string& name, float defaultValue = 0.0f);
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    // Index into parameters(), or -1.
    int FindParameter(std::uint32_t hash) const;

    AnimatorControllerLayer& AddLayer(std::string name);
    AnimatorControllerLayer& layer(int index) const { return *layers_.at(index); }
    int layerCount() const { return static_cast<int>(layers_.size()); }

    // Shortcuts on a layer (the base layer by default).
    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr,
                            int layerIndex = 0);
    AnimatorStateTransition& AddAnyStateTransition(AnimatorState& destination, int layerIndex = 0);

    // Every distinct clip of every state, in layer and state order.
    void AnimationClips(std::vector<const AnimationClip*>& out) const;

private:
    std::string name_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<std::unique_ptr<AnimatorControllerLayer>> layers_;
};

}  // namespace engine
