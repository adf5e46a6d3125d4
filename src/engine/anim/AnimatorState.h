#pragma once
// A state of a layer: the clip it plays, how fast, its behaviours and its
// transitions. A state without a clip counts as one second long.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorStateTransition.h"

namespace engine
{

class AnimationClip;
class StateMachineBehaviour;

class AnimatorState
{
public:
    AnimatorState(std::string name, const std::string& layerName,
                  std::shared_ptr<const AnimationClip> clip);
    AnimatorState(const AnimatorState&) = delete;
    AnimatorState& operator=(const AnimatorState&) = delete;

    const std::string& name() const { return name_; }
    std::uint32_t nameHash() const { return nameHash_; }
    std::uint32_t fullPathHash() const { return fullPathHash_; }

    const std::shared_ptr<const AnimationClip>& motion() const { return clip_; }
    void SetMotion(std::shared_ptr<const AnimationClip> clip) { clip_ = std::move(clip); }
    // Seconds of one pass at speed 1.
    float length() const;
    bool isLooping() const;

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    // A float parameter the speed is multiplied by (e.g. "AnimSpeed"); empty for none.
    const std::string& speedParameter() const { return speedParameter_; }
    std::uint32_t speedParameterHash() const { return speedParameterHash_; }
    void SetSpeedParameter(const std::string& parameter);

    // Transitions are kept by address: references stay valid as more are added.
    AnimatorStateTransition& AddTransition(AnimatorState& destination);
    const std::vector<std::unique_ptr<AnimatorStateTransition>>& transitions() const
    {
        return transitions_;
    }

    void AddStateMachineBehaviour(std::shared_ptr<StateMachineBehaviour> behaviour);
    const std::vector<std::shared_ptr<StateMachineBehaviour>>& behaviours() const
    {
        return behaviours_;
    }

private:
    std::string name_;
    std::uint32_t nameHash_;
    std::uint32_t fullPathHash_;
    std::shared_ptr<const AnimationClip> clip_;
    float speed_ = 1.0f;
    std::string speedParameter_;
    std::uint32_t speedParameterHash_ = 0;
    std::vector<std::unique_ptr<AnimatorStateTransition>> transitions_;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours_;
};

}  // namespace engine
