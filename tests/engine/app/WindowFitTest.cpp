// Where the window's client area goes on a display with the window
// manager's frame around it: the first window sized to the display, a saved
// place restored where it fits and moved or cut where it does not.
#include "engine/app/WindowFit.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace engine
{
void PrintTo(const WindowFit::Rect& r, std::ostream* os)
{
    *os << r.w << "x" << r.h << "+" << r.x << "+" << r.y;
}
}  // namespace engine

namespace
{
using engine::WindowFit;
using Rect = WindowFit::Rect;

const WindowFit::Borders kFrame{20, 1, 5, 1};  // a title bar above, a handle below
const WindowFit::Borders kNoFrame{};

struct FirstCase
{
    const char* name;
    Rect usable;
    WindowFit::Borders borders;
    Rect want;
};

void PrintTo(const FirstCase& c, std::ostream* os)
{
    *os << c.name;
}

class FirstWindow : public ::testing::TestWithParam<FirstCase>
{
};

TEST_P(FirstWindow, IsThePortraitWindowScaledToFitWithItsFrameAndCentred)
{
    const FirstCase& c = GetParam();
    const Rect got = WindowFit::First(540, 960, c.usable, c.borders);
    EXPECT_EQ(got, c.want);
    // The whole frame on the usable area.
    EXPECT_GE(got.y - c.borders.top, c.usable.y);
    EXPECT_LE(got.y + got.h + c.borders.bottom, c.usable.y + c.usable.h);
    EXPECT_GE(got.x - c.borders.left, c.usable.x);
    EXPECT_LE(got.x + got.w + c.borders.right, c.usable.x + c.usable.w);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FirstWindow,
    ::testing::Values(
        // Room to spare: the default size, the frame centred.
        FirstCase{"Tall", {0, 0, 720, 1280}, kFrame, {90, 167, 540, 960}},
        // 960 high: the frame would lose 25 px; the window keeps 9:16.
        FirstCase{"Short", {0, 0, 720, 960}, kFrame, {97, 20, 525, 935}},
        FirstCase{"ShortUnframed", {0, 0, 720, 960}, kNoFrame, {90, 0, 540, 960}},
        // A desktop with a panel: the usable area starts below it.
        FirstCase{"UnderAPanel", {0, 32, 1920, 1048}, kFrame, {690, 83, 540, 960}},
        // Narrow: the width decides.
        FirstCase{"Narrow", {0, 0, 400, 1280}, kFrame, {1, 294, 398, 707}},
        // A second display to the right.
        FirstCase{"SecondDisplay", {1920, 0, 1080, 1920}, kFrame, {2190, 487, 540, 960}}),
    [](const ::testing::TestParamInfo<FirstCase>& p) { return p.param.name; });

struct RestoreCase
{
    const char* name;
    Rect saved;
    Rect want;
};

void PrintTo(const RestoreCase& c, std::ostream* os)
{
    *os << c.name;
}

class SavedPlace : public ::testing::TestWithParam<RestoreCase>
{
};

// On a 720 x 1280 screen with the frame around the client area.
TEST_P(SavedPlace, ComesBackWhereItFitsAndIsMovedOrCutWhereItDoesNot)
{
    const RestoreCase& c = GetParam();
    const Rect got = WindowFit::Restore(c.saved, {0, 0, 720, 1280}, kFrame);
    EXPECT_EQ(got, c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Places, SavedPlace,
    ::testing::Values(RestoreCase{"Fits", {100, 200, 400, 700}, {100, 200, 400, 700}},
                      // The client area right under the top edge: its title bar moves on.
                      RestoreCase{"UnderTheTopEdge", {100, 5, 400, 700}, {100, 20, 400, 700}},
                      RestoreCase{"OffTheBottom", {100, 1000, 400, 700}, {100, 575, 400, 700}},
                      RestoreCase{"OffTheRight", {600, 200, 400, 700}, {319, 200, 400, 700}},
                      RestoreCase{"WiderThanTheScreen", {10, 30, 800, 800}, {1, 30, 718, 800}},
                      RestoreCase{"TallerThanTheScreen", {10, 30, 540, 1400}, {10, 20, 540, 1255}}),
    [](const ::testing::TestParamInfo<RestoreCase>& p) { return p.param.name; });

TEST(WindowDisplay, IsTheOneThatHoldsItsCentreElseTheOneItOverlapsMost)
{
    const std::vector<Rect> displays{{0, 0, 1920, 1080}, {1920, 0, 1080, 1920}};
    struct Case
    {
        Rect client;
        int want;
    } cases[] = {
        {{100, 100, 540, 960}, 0},   {{2000, 100, 540, 960}, 1},
        {{1700, 100, 540, 960}, 1},   // the centre at 1970: on the second
        {{100, 1500, 540, 960}, 0},   // below the first: the centre is on neither, the overlap none
        {{1800, 1000, 540, 960}, 1},  // mostly on the second's lower part
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowFit::DisplayOf(c.client, displays), c.want)
            << c.client.x << "," << c.client.y;
}

}  // namespace
