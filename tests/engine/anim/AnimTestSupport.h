#pragma once
// Small pieces shared by the animation tests: a behaviour that records its
// calls, and stand-ins for a tinted and a sprite-swapping renderer.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/IColorAnimatable.h"
#include "engine/anim/ISpriteAnimatable.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"

namespace animtest
{

class RecordingBehaviour : public engine::StateMachineBehaviour
{
public:
    explicit RecordingBehaviour(std::vector<std::string>& log) : log_(&log) {}
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& info, int) override
    {
        log_->push_back("enter " + *info.name);
    }
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo& info, int) override
    {
        log_->push_back("exit " + *info.name);
    }

private:
    std::vector<std::string>* log_;
};

class FakeTint : public engine::Component, public engine::IColorAnimatable
{
public:
    engine::Color animColor() const override { return color; }
    void SetAnimColor(engine::Color c) override { color = c; }
    engine::Color color{0.2f, 0.4f, 0.6f, 1.0f};
};

class FakeSpriteHolder : public engine::Component, public engine::ISpriteAnimatable
{
public:
    std::shared_ptr<const engine::Sprite> animSprite() const override { return sprite; }
    void SetAnimSprite(std::shared_ptr<const engine::Sprite> s) override
    {
        sprite = std::move(s);
        ++swaps;
    }
    std::shared_ptr<const engine::Sprite> sprite;
    int swaps = 0;
};

// Distinct sprite handles for tests: the animator never looks inside them.
inline std::shared_ptr<const engine::Sprite> FakeSprite(int id)
{
    auto owner = std::make_shared<int>(id);
    return {owner, reinterpret_cast<const engine::Sprite*>(owner.get())};
}

}  // namespace animtest
