/*
 * Awake pairs each dot with its highlight, and OnScroll then shifts every highlight by the
 * scrolled share of the content, so it must run after Awake.
 */
#include "game/meta/DotsController.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game
{
namespace
{
engine::Transform* Child(engine::Transform& t, const char* name)
{
    for (engine::Transform* c : t.children())
        if (c->gameObject().name() == name)
            return c;
    return nullptr;
}
}  // namespace

void DotsController::Awake()
{
    if (auto* own = GetComponent<engine::RectTransform>())
        dotsWidth = own->rect().width;
    dots.clear();
    dotImages.clear();
    for (engine::Transform* dot : transform().children())
    {
        engine::Transform* mask = Child(*dot, "Mask");
        engine::Transform* image = mask ? Child(*mask, "Image") : nullptr;
        auto* dotRect = dot->gameObject().GetComponent<engine::RectTransform>();
        auto* imageRect =
            image ? image->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        // A child without both rectangles is left out of both lists, so an index means the same
        // dot in each.
        if (!dotRect || !imageRect)
            continue;
        dots.push_back(dotRect);
        dotImages.push_back(imageRect);
    }
}

void DotsController::OnScroll(engine::ScrollRect& scrollRect)
{
    engine::RectTransform* content = scrollRect.content();
    if (!ENGINE_CHECK(content))
        return;
    const float c = content->anchoredPosition().x;
    const float w = content->rect().width;
    if (w <= 0.0f)
        return;
    for (std::size_t i = 0; i < dots.size(); ++i)
    {
        engine::RectTransform* image = dotImages[i].Get();
        const engine::RectTransform* dot = dots[i].Get();
        if (!ENGINE_CHECK(image) || !ENGINE_CHECK(dot))
            continue;
        engine::Vector2 p = image->anchoredPosition();
        // Taking off the dot's own x turns a row position into one inside the dot. With 4 pages
        // and a row 200 wide, page 2 has c / w = -0.5: dot 2 at x 110 gets -110 + 100 + 10 = 0,
        // centred, while dot 1 at 60 gets 50, one spacing away.
        p.x = -dot->anchoredPosition().x - (c / w) * dotsWidth + DotOffset;
        image->SetAnchoredPosition(p);
    }
}

}  // namespace game
