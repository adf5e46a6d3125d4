#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace
{

// Sits beside the ScrollRect, as a pager does, and keeps the drag's ends.
class DragRecorder : public Component, public IBeginDragHandler, public IEndDragHandler
{
public:
    std::vector<Vector2> begins, ends;
    void OnBeginDrag(PointerEventData& e) override { begins.push_back(e.position()); }
    void OnEndDrag(PointerEventData& e) override { ends.push_back(e.position()); }
};

// A 600 x 400 view at the screen centre over 1800 x 400 of content whose
// left edge starts at the view's left edge; a tile toggle sits 150 px right
// of the centre.
class ScrollRectTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        GameObject& view = Panel("Scroll View", {0, 0}, {600, 400});
        GameObject& c = GameObject::Create("Content", &view.transform());
        content = &c.AddComponent<RectTransform>();
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({1800, 400});
        content->SetAnchoredPosition({0, 0});
        scroll = &view.AddComponent<ScrollRect>();
        scroll->SetContent(content);
        pager = &view.AddComponent<DragRecorder>();
        GameObject& tile = Panel("Tile", &c.transform(), {}, {200, 200});
        auto& rt = *tile.GetComponent<RectTransform>();
        rt.SetAnchors({0, 0.5f}, {0, 0.5f});
        rt.SetAnchoredPosition({450, 0});
        toggle = &tile.AddComponent<Toggle>();
        tileEvents = &tile.AddComponent<PointerRecorder>();
        scroll->onValueChanged().AddListener([this](Vector2 v) { values.push_back(v); });
        Frames(1);
    }

    float contentX() const { return content->anchoredPosition().x; }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    DragRecorder* pager = nullptr;
    Toggle* toggle = nullptr;
    PointerRecorder* tileEvents = nullptr;
    std::vector<Vector2> values;
};

TEST_F(ScrollRectTest, HorizontalDragMovesTheContentAndReportsItsEnds)
{
    scroll->SetInertia(false);  // the content stays where the finger left it
    Down({150, 0});             // on the tile
    Move({145, 0});             // within the drag threshold: nothing moves yet
    EXPECT_EQ(contentX(), 0.0f);
    EXPECT_TRUE(pager->begins.empty());
    Move({100, 0});  // the drag begins here
    Move({0, 0});
    Move({-100, 0});
    Up();

    ASSERT_EQ(pager->begins.size(), 1u);
    ASSERT_EQ(pager->ends.size(), 1u);
    EXPECT_EQ(pager->begins[0], At({100, 0}));
    EXPECT_EQ(pager->ends[0], At({-100, 0}));
    EXPECT_FLOAT_EQ(contentX(), -200.0f);  // the finger's travel since the drag began
    // The drag took the press from the tile: released, not clicked.
    EXPECT_EQ(tileEvents->ups, 1);
    EXPECT_EQ(tileEvents->clicks, 0);
    EXPECT_FALSE(toggle->isOn());
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back().x, 200.0f / 1200.0f, 1e-4f);
}

TEST_F(ScrollRectTest, VerticalDragDoesNotMoveAHorizontalView)
{
    Down({0, 0});
    Move({0, 100});
    Move({0, 150});
    Up();
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(pager->ends.size(), 1u);  // still a drag of the view
}

TEST_F(ScrollRectTest, PulledPastTheStartItGivesWayLessAndSpringsBack)
{
    scroll->SetInertia(false);
    Down({-200, 0});
    Move({-100, 0});  // the drag begins
    Move({100, 0});   // 200 px past the left end
    const float pulled = contentX();
    EXPECT_GT(pulled, 50.0f);
    EXPECT_LT(pulled, 200.0f);
    Up();
    Frames(60);
    EXPECT_NEAR(contentX(), 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtTheEnd)
{
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Down({-200, 0});
    Move({-100, 0});
    Move({200, 0});
    EXPECT_FLOAT_EQ(contentX(), 0.0f);
    Up();
}

TEST_F(ScrollRectTest, FlickGlidesOnAfterRelease)
{
    Down({250, 0});
    Move({230, 0});
    for (int x = 200; x >= 0; x -= 50) Move({static_cast<float>(x), 0});
    Up();
    const float released = contentX();
    EXPECT_LT(scroll->velocity().x, 0.0f);
    Frames(5);
    EXPECT_LT(contentX(), released - 1.0f);
    Frames(300);
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
}

TEST_F(ScrollRectTest, ContentMovedByCodeIsReportedToo)
{
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(contentX(), -600.0f);
    values.clear();
    Frames(1);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0].x, 0.5f, 1e-5f);
    content->SetAnchoredPosition({-1200, 0});  // a scripted page turn
    Frames(1);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[1].x, 1.0f, 1e-5f);
    Frames(1);
    EXPECT_EQ(values.size(), 2u);  // nothing moved: nothing reported
}

TEST_F(ScrollRectTest, TapOnATileStillClicksIt)
{
    Tap({150, 0});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(pager->begins.empty());
}

}  // namespace
