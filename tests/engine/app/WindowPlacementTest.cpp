// The desktop window: the portrait area drawn inside any window shape, and
// the saved place it reopens at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/app/WindowPlacement.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Display.h"
#include "support/TempDir.h"

namespace
{
using engine::Display;
using engine::PlayerPrefs;
using engine::WindowPlacement;

// Checks the drawn area with pure calls on numbers, then the saved window place with SDL's video
// subsystem and a preferences store in a temporary folder. A window size gives the portrait area,
// and the insets then shrink that area to the safe rectangle. The saved-place tests share a
// fixture that opens the store before a test and closes it after; values go in through the keys or
// from a window and come back through Load.
TEST(PortraitArea, KeepsPhoneShapesAndLetterboxesTheRest)
{
    // Shapes from 9:20 to 9:16 keep the whole window. A wider one keeps its height and takes 9/16
    // of it as width: 1080 gives 607.5, rounded to 608. A taller one keeps its width: 400 * 20/9
    // gives 889.
    struct Case
    {
        int w, h, areaW, areaH;
    } cases[] = {
        {540, 960, 540, 960},     // 9:16, the default window
        {720, 1280, 720, 1280},   // the reference screen
        {450, 1000, 450, 1000},   // 9:20, the tallest phone shape
        {500, 1000, 500, 1000},   // between the two
        {1000, 640, 360, 640},    // a landscape window: bars left and right
        {1920, 1080, 608, 1080},  // full screen on a monitor
        {400, 1200, 400, 889},    // taller than any phone: bars above and below
        {0, 0, 0, 0},             // a minimised window reports nothing
    };
    for (const Case& c : cases)
    {
        const Display::Size area = Display::PortraitArea(c.w, c.h);
        EXPECT_EQ(area.width, c.areaW) << c.w << "x" << c.h;
        EXPECT_EQ(area.height, c.areaH) << c.w << "x" << c.h;
    }
}

// What a notch, rounded corners or a home bar cover (in window pixels) taken
// out of the portrait area; an inset inside the letterbox bars takes nothing.
TEST(SafeArea, IsThePortraitAreaLessWhatTheInsetsReach)
{
    // The insets start with the top; the bottom is third and the left fourth. The result is
    // measured from the area's own lower left corner. At 1400x1170 the area is 658 wide and each
    // bar 371, so a left inset of 400 reaches 29 into it and leaves 629. Insets that would leave
    // no height, negative ones and non-finite ones take nothing.
    struct Case
    {
        const char* phone;
        int w, h;
        Display::Insets insets;
        engine::Rect safe;
    } cases[] = {
        {"no insets", 1170, 2532, {}, {0, 0, 1170, 2532}},
        {"notch and home bar", 1170, 2532, {141, 0, 102, 0}, {0, 102, 1170, 2289}},
        {"sideways: the notch in the bar", 2532, 1170, {0, 0, 63, 141}, {0, 63, 658, 1107}},
        {"sideways: a bar too narrow", 1400, 1170, {0, 0, 0, 400}, {29, 0, 629, 1170}},
        {"insets over everything", 1170, 2532, {1300, 0, 1300, 0}, {0, 0, 1170, 2532}},
        {"not a number", 1170, 2532, {NAN, -5, INFINITY, 0}, {0, 0, 1170, 2532}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.phone);
        const Display::Size area = Display::PortraitArea(c.w, c.h);
        const engine::Rect safe = Display::SafeArea(area, c.w, c.h, c.insets);
        EXPECT_NEAR(safe.x, c.safe.x, 0.5f);
        EXPECT_NEAR(safe.y, c.safe.y, 0.5f);
        EXPECT_NEAR(safe.width, c.safe.width, 0.5f);
        EXPECT_NEAR(safe.height, c.safe.height, 0.5f);
    }
}

class SavedWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_TRUE(PlayerPrefs::Open(dir_.Path()));
        SDL_GetDisplayBounds(0, &screen_);
    }
    void TearDown() override
    {
        // Closed while dir_ still exists: members are destroyed only after TearDown.
        PlayerPrefs::Close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        engine::Log::SetEcho(true);
    }
    // Writes the keys directly, so a test can store values that no real window would have.
    static void Save(int w, int h, int x, int y)
    {
        PlayerPrefs::SetInt(WindowPlacement::kWidthKey, w);
        PlayerPrefs::SetInt(WindowPlacement::kHeightKey, h);
        PlayerPrefs::SetInt(WindowPlacement::kXKey, x);
        PlayerPrefs::SetInt(WindowPlacement::kYKey, y);
    }

    testsupport::TempDir dir_;
    SDL_Rect screen_{};
};

TEST_F(SavedWindow, NothingSavedOpensTheDefaultCentred)
{
    const WindowPlacement p = WindowPlacement::Load({});
    EXPECT_EQ(p.width, 540);
    EXPECT_EQ(p.height, 960);
    EXPECT_FALSE(p.positioned);
    EXPECT_FALSE(p.fullscreen);
}

TEST_F(SavedWindow, AUsablePlaceIsRestoredAndAnUnusableOneFallsBack)
{
    // Size and position are judged apart: a bad size still keeps its position, and a lost position
    // keeps its size. Width and height fall back together, so -5 x 700 opens at 540 x 960, not at
    // 540 x 700.
    struct Case
    {
        const char* what;
        int w, h, x, y;
        int wantW, wantH;
        bool wantPositioned;
    } cases[] = {
        {"on screen", 400, 700, 10, 20, 400, 700, true},
        {"too small to read", 100, 100, 10, 20, 540, 960, true},
        {"a negative size", -5, 700, 10, 20, 540, 960, true},
        {"off every display", 400, 700, 100000, 100000, 400, 700, false},
    };
    for (const Case& c : cases)
    {
        Save(c.w, c.h, c.x, c.y);
        const WindowPlacement p = WindowPlacement::Load({});
        EXPECT_EQ(p.width, c.wantW) << c.what;
        EXPECT_EQ(p.height, c.wantH) << c.what;
        EXPECT_EQ(p.positioned, c.wantPositioned) << c.what;
        if (c.wantPositioned)
        {
            EXPECT_EQ(p.x, c.x) << c.what;
            EXPECT_EQ(p.y, c.y) << c.what;
        }
    }
}

TEST_F(SavedWindow, SavingAWindowStoresItsPlaceAndFullScreenKeepsTheWindowedSize)
{
    SDL_Window* window = SDL_CreateWindow("t", 30, 40, 480, 880, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    WindowPlacement::Save(window, false);
    WindowPlacement p = WindowPlacement::Load({});
    EXPECT_EQ(p.width, 480);
    EXPECT_EQ(p.height, 880);
    EXPECT_FALSE(p.fullscreen);

    // The window never really enters full screen; the flag given to Save decides. The second Save
    // must leave the 480 stored by the first, although the window is now 1024 wide.
    SDL_SetWindowSize(window, 1024, 768);  // what full screen does to it
    WindowPlacement::Save(window, true);
    p = WindowPlacement::Load({});
    EXPECT_TRUE(p.fullscreen);
    EXPECT_EQ(p.width, 480) << "leaving full screen returns to the player's size";
    SDL_DestroyWindow(window);
}

}  // namespace
