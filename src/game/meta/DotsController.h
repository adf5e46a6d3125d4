#pragma once
// The shop's page dots. Each dot holds a highlight ("Mask/Image") that
// slides inside the dot's mask as the pages scroll, so one highlight seems
// to travel along the row and sits fully in the dot of the page shown.
//
// The dots are the direct children, anchored at the row's left edge; dot j's
// centre sits at 10 + j x (the row's width / the number of pages).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game
{

class DotsController : public engine::Component
{
public:
    static constexpr float DotOffset = 10.0f;

    float dotsWidth = 0.0f;
    // For each dot, its own rectangle and its highlight's.
    std::vector<engine::Handle<engine::RectTransform>> dots;
    std::vector<engine::Handle<engine::RectTransform>> dotImages;

    void Awake() override;
    void OnScroll(engine::ScrollRect& scrollRect);
};

}  // namespace game
