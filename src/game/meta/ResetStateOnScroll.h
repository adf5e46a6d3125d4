#pragma once
// On each tile button of the shop: a tile touched at the start of a scroll
// drag is released when the drag ends (its pressed look and pending click
// cleared), so a swipe never leaves a tile half pressed.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class Animator;
}

namespace game
{

class ButtonAnimController;
class DragHandler;

class ResetStateOnScroll : public engine::Component
{
public:
    static constexpr const char* ScrollViewName = "Scroll View";

    void Start() override;
    void OnDestroy() override;
    void OnScrollEnded();

private:
    // On this tile or above it: handles, as OnDestroy reaches the scroll
    // view's drag handler whatever order the scene's end takes.
    engine::Handle<engine::Animator> animator_;
    engine::Handle<ButtonAnimController> buttonAnim_;
    engine::Handle<DragHandler> dragHandler_;
    int listener_ = 0;
    std::uint32_t pointerOnButton_ = 0, pointerDown_ = 0, clicked_ = 0;
};

}  // namespace game
