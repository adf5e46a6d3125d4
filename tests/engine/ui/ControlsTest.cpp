/*
 * Drives toggles, toggle groups and the grid layout through the public calls a game would make,
 * and checks the state they leave. The toggle tests build a row of tiles, tap them with a scripted
 * finger, and compare a string of on/off digits and a log of the changes heard. The log grows from
 * the moment the listeners are added, so a test clears it just before the step it measures. The
 * grid tests need no frames or taps: they configure the layout, call it directly and measure the
 * result.
 */
#include <string>
#include <vector>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace
{

class ToggleGroupTest : public UiFixture
{
protected:
    // Three toggles side by side at x = -200, 0, 200, in one group.
    void Build(bool allowSwitchOff)
    {
        group = &GameObject::Create("Group", &canvas->transform()).AddComponent<ToggleGroup>();
        group->SetAllowSwitchOff(allowSwitchOff);
        for (int i = 0; i < 3; ++i)
        {
            // Tiles are 150 wide and 200 apart, so 50 px gaps keep a tap at a tile's centre from
            // touching its neighbour: tile 0 spans -275 to -125, tile 1 spans -75 to 75.
            GameObject& go =
                Panel("Tile" + std::to_string(i), {-200.0f + 200.0f * i, 0}, {150, 150});
            Toggle& t = go.AddComponent<Toggle>();
            t.SetGroup(group);
            t.onValueChanged().AddListener(
                [this, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(&t);
        }
        // Start runs in this frame, after the switch-off rule, the group and the listeners are in
        // place. Running it earlier would let the group settle its first state without them.
        Frames(1);
    }
    std::string States() const
    {
        std::string s;
        for (const Toggle* t : toggles) s += t->isOn() ? '1' : '0';
        return s;
    }
    void TapTile(int i) { Tap({-200.0f + 200.0f * i, 0}); }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
};

TEST_F(ToggleGroupTest, AtMostOneIsOnAndTheLastCannotBeSwitchedOff)
{
    Build(false);
    EXPECT_EQ(States(), "100");  // the group switched its first on at Start
    struct Step
    {
        int tile;
        const char* states;
        std::vector<std::string> changes;
    };
    // The steps share one group, so a row's result is the next row's starting point. The order
    // inside a change list matters too: the toggle going off is heard before the one coming on.
    const std::vector<Step> steps = {
        {2, "001", {"0-", "2+"}},
        {0, "100", {"2-", "0+"}},
        {0, "100", {"0+"}},  // tapping the one on: stays on, still heard
    };
    for (const Step& s : steps)
    {
        changes.clear();
        TapTile(s.tile);
        EXPECT_EQ(States(), s.states) << "tile " << s.tile;
        EXPECT_EQ(changes, s.changes) << "tile " << s.tile;
    }
}

TEST_F(ToggleGroupTest, AllowSwitchOffLetsTheLastGoOff)
{
    Build(true);
    EXPECT_EQ(States(), "000");
    TapTile(1);
    EXPECT_EQ(States(), "010");
    TapTile(1);
    EXPECT_EQ(States(), "000");
}

TEST_F(ToggleGroupTest, SettingFromCodeKeepsTheGroupExclusive)
{
    Build(false);
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(States(), "010");
    // Drops what Build and SetIsOn reported, so the empty check below is about the silent call
    // alone. It covers toggle 1 as well, which the group switches off without a word.
    changes.clear();
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), "001");
    EXPECT_TRUE(changes.empty());
    // Goes through although this group refuses to let a tap switch its last toggle off.
    group->SetAllTogglesOff();
    EXPECT_EQ(States(), "000");
}

TEST_F(ToggleGroupTest, ToggleOutsideAGroupFlipsAndShowsItsCheckMark)
{
    GameObject& go = Panel("Sound", {0, 400}, {100, 100});
    Toggle& t = go.AddComponent<Toggle>();
    Graphic* check = Panel("Check", &go.transform(), {0, 0}, {50, 50}).GetComponent<Graphic>();
    t.SetGraphic(check);
    // No frame has run since SetGraphic, so handing over the graphic must itself hide it for a
    // toggle that is off.
    EXPECT_FALSE(check->enabled());
    Tap({0, 400});  // on the check mark: bubbles to the toggle
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(check->enabled());
    Tap({0, 400});
    EXPECT_FALSE(t.isOn());
    EXPECT_FALSE(check->enabled());
}

}  // namespace

namespace
{

class GridTest : public UiFixture
{
};

TEST_F(GridTest, LaysChildrenOutRowByRowFromTheTopLeft)
{
    GameObject& grid = Panel("Grid0", {0, 0}, {400, 300});
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    layout.SetCellSize({100, 50});
    layout.SetSpacing({10, 5});
    // The first value pads the left and the third the top, as the offsets 3 and 4 of child 0 show.
    layout.SetPadding({3, 0, 4, 0});
    layout.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    layout.SetConstraintCount(2);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Panel("cell" + std::to_string(i), &grid.transform(), {}, {1, 1})
                            .GetComponent<RectTransform>());
    cells[1]->gameObject().SetActive(false);  // inactive children take no cell
    layout.SetLayout();

    struct Cell
    {
        // Index into cells, not the cell number. With child 1 inactive, child 3 is the third one
        // placed: column 0 of row 1, so left is 3 and top is 4 + 50 + 5 = 59.
        int child;
        float left, top;  // of the cell, from the grid's top-left corner
    };
    // The grid's top-left is at (-200, 150) from the screen centre.
    for (const Cell& c : {Cell{0, 3, 4}, Cell{2, 113, 4}, Cell{3, 3, 59}, Cell{4, 113, 59}})
    {
        const Rect r = cells[static_cast<std::size_t>(c.child)]->screenRect();
        EXPECT_FLOAT_EQ(r.xMin(), 360 - 200 + c.left) << "child " << c.child;
        // Screen y grows upwards, so a distance from the top is subtracted and compared with the
        // upper edge: 640 + 150 - 4 = 786 for child 0.
        EXPECT_FLOAT_EQ(r.yMax(), 640 + 150 - c.top) << "child " << c.child;
        EXPECT_FLOAT_EQ(r.width, 100) << "child " << c.child;
        EXPECT_FLOAT_EQ(r.height, 50) << "child " << c.child;
    }
}

TEST_F(GridTest, FlexibleGridFitsAsManyColumnsAsTheWidthHolds)
{
    GameObject& grid = Panel("Grid0", {0, 0}, {330, 300});
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    layout.SetCellSize({100, 100});
    layout.SetSpacing({10, 0});
    EXPECT_EQ(layout.ColumnCount(), 3);  // 3 * 100 + 2 * 10 = 320 <= 330
    layout.SetSpacing({20, 0});
    EXPECT_EQ(layout.ColumnCount(), 2);  // 340 > 330
}

}  // namespace
