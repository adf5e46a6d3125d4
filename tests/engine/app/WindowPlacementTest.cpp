// The desktop window: the portrait area drawn inside any window shape, and
// the saved place it reopens at.
#include <SDL.h>
#include <gtest/gtest.h>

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

// The width to height ratio of the area is held between 9:20 and 9:16, and a window already inside
// that range is used whole. Outside it one side is kept and the other derived, to the nearest
// pixel: at 1920x1080 the width is 1080 * 9 / 16 = 607.5, expected as 608, and at 400x1200 the
// height is 400 * 20 / 9 = 888.9, expected as 889.
TEST(PortraitArea, KeepsPhoneShapesAndLetterboxesTheRest)
{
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

class SavedWindow : public ::testing::Test
{
protected:
    // Video has to be up before the display bounds can be asked for. The prefs open in a temporary
    // folder, so each test starts with nothing saved.
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_TRUE(PlayerPrefs::Open(dir_.Path()));
        SDL_GetDisplayBounds(0, &screen_);
    }
    void TearDown() override
    {
        PlayerPrefs::Close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        engine::Log::SetEcho(true);
    }
    // Writes the raw keys instead of going through WindowPlacement::Save, so that values no real
    // window would have, such as a width of -5, can be planted for Load to judge.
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

// Size and position are judged separately. A bad size falls back to 540x960 but keeps the
// position, and a position off every display is dropped but keeps the size. Width and height fall
// back as a pair: with -5x700 the usable 700 is given up too.
TEST_F(SavedWindow, AUsablePlaceIsRestoredAndAnUnusableOneFallsBack)
{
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
        // Without a usable position x and y carry no promise, so they are not compared.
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

    SDL_SetWindowSize(window, 1024, 768);  // what full screen does to it
    // The window now measures 1024x768, but with the full-screen flag set that size must not
    // overwrite the stored 480.
    WindowPlacement::Save(window, true);
    p = WindowPlacement::Load({});
    EXPECT_TRUE(p.fullscreen);
    EXPECT_EQ(p.width, 480) << "leaving full screen returns to the player's size";
    SDL_DestroyWindow(window);
}

}  // namespace
