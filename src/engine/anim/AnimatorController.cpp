/*
 * Builds the parameter list and the layers that animators read, only ever appending, so an index
 * handed out once keeps its meaning. Parameter names are hashed on entry and looked up by that
 * hash. States and any-state transitions are passed on to the chosen layer, and the clips of all
 * layers can be gathered into one list.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animator.h"

namespace engine
{

AnimatorController::AnimatorController(std::string name) : name_(std::move(name))
{
    // Layer 0 must exist from the start: AddState and AddAnyStateTransition default to it, and
    // layer() throws std::out_of_range for a missing index.
    AddLayer("Base Layer");
}

// The reference points into a vector that may reallocate, so it holds only until the next
// parameter is added; the typed helpers set their default through it at once. A repeated name
// becomes a second entry.
AnimatorControllerParameter& AnimatorController::AddParameter(const std::string& name,
                                                              AnimatorControllerParameterType type)
{
    AnimatorControllerParameter p;
    p.name = name;
    p.nameHash = Animator::StringToHash(name);
    p.type = type;
    parameters_.push_back(std::move(p));
    return parameters_.back();
}

void AnimatorController::AddTrigger(const std::string& name)
{
    AddParameter(name, AnimatorControllerParameterType::Trigger);
}

void AnimatorController::AddBool(const std::string& name, bool defaultValue)
{
    AddParameter(name, AnimatorControllerParameterType::Bool).defaultBool = defaultValue;
}

void AnimatorController::AddInt(const std::string& name, int defaultValue)
{
    AddParameter(name, AnimatorControllerParameterType::Int).defaultInt = defaultValue;
}

void AnimatorController::AddFloat(const std::string& name, float defaultValue)
{
    AddParameter(name, AnimatorControllerParameterType::Float).defaultFloat = defaultValue;
}

// Scans in insertion order, so of two entries with equal hashes the first added wins.
int AnimatorController::FindParameter(std::uint32_t hash) const
{
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == hash)
            return static_cast<int>(i);
    return -1;
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string name)
{
    layers_.push_back(std::make_unique<AnimatorControllerLayer>(std::move(name)));
    return *layers_.back();
}

AnimatorState& AnimatorController::AddState(std::string name,
                                            std::shared_ptr<const AnimationClip> clip,
                                            int layerIndex)
{
    return layer(layerIndex).AddState(std::move(name), std::move(clip));
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(AnimatorState& destination,
                                                                   int layerIndex)
{
    return layer(layerIndex).AddAnyStateTransition(destination);
}

// Appends to `out` without clearing it; clips the caller already put there count as duplicates
// too. The pointers carry no ownership.
void AnimatorController::AnimationClips(std::vector<const AnimationClip*>& out) const
{
    for (const auto& l : layers_)
        for (const auto& s : l->states())
        {
            const AnimationClip* clip = s->motion().get();
            if (clip && std::find(out.begin(), out.end(), clip) == out.end())
                out.push_back(clip);
        }
}

}  // namespace engine
