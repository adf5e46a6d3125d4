#pragma once
// The diamond counter of the HUD: shows the saved balance; "AddGem" pops it
// when a collected diamond lands. Its integer "Visible" (full, shrunk,
// hidden) is set by the panel controller.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class Animator;
class Text;
}  // namespace engine

namespace game
{

class GemCount : public engine::Component
{
public:
    engine::Handle<engine::Text> gemCounter;
    engine::Handle<engine::Animator> gemAnimator;

    // Shows the saved balance.
    void UpdateGemCounter();
    // `animate`: pop the counter first (a collected diamond).
    void SetScore(bool animate);

    void Awake() override;
};

}  // namespace game
