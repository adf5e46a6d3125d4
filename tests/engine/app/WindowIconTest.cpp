// The window's icon: the game's large art averaged down to a small picture
// that keeps its colours at transparent edges, and a missing file that
// leaves the default icon.
#include "engine/app/WindowIcon.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "support/TempDir.h"

namespace
{
using engine::WindowIcon;

std::vector<std::uint8_t> Fill(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                               std::uint8_t a)
{
    std::vector<std::uint8_t> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, b, a});
    return px;
}

TEST(WindowIcon, ShrinksToItsSizeKeepingTheShape)
{
    struct Case
    {
        int w, h, wantW, wantH;
    } cases[] = {
        {512, 512, 64, 64},  // the game's art at 1x
        {1024, 1024, 64, 64},
        {512, 256, 64, 32},
        {48, 48, 48, 48},  // already small: as it is
    };
    for (const Case& c : cases)
    {
        int w = 0, h = 0;
        const auto out = WindowIcon::Shrink(Fill(c.w, c.h, 10, 200, 30, 255), c.w, c.h, w, h);
        EXPECT_EQ(w, c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.wantH) << c.w << "x" << c.h;
        ASSERT_EQ(out.size(), static_cast<std::size_t>(w) * h * 4);
        EXPECT_EQ(out[0], 10);
        EXPECT_EQ(out[1], 200);
        EXPECT_EQ(out[out.size() - 1], 255);
    }
}

// Half the pixels of each block clear: the colour stays the opaque half's,
// the alpha halves.
TEST(WindowIcon, ATransparentHalfDoesNotDarkenTheColour)
{
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            x % 2 ? px.insert(px.end(), {0, 0, 0, 0}) : px.insert(px.end(), {240, 120, 60, 255});
    int w = 0, h = 0;
    const auto out = WindowIcon::Shrink(px, 128, 128, w, h);
    ASSERT_EQ(w, 64);
    EXPECT_EQ(out[0], 240);
    EXPECT_EQ(out[1], 120);
    EXPECT_EQ(out[2], 60);
    EXPECT_EQ(out[3], 128);
}

// On a window (SDL's dummy driver): a picture is taken, a missing or
// damaged file is refused and the game goes on with the default icon.
TEST(WindowIcon, IsSetFromAPictureAndAMissingOrBadFileIsRefused)
{
    engine::Log::SetEcho(false);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 100, 100, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    testsupport::TempDir dir;
    const std::string good = dir.Path() + "/icon.png";
    const auto px = Fill(256, 256, 1, 2, 3, 255);
    ASSERT_TRUE(engine::ImageCodec::WritePng(good, 256, 256, px.data(), 256 * 4));
    const std::string bad = dir.Path() + "/bad.png";
    std::ofstream(bad) << "not a picture";

    EXPECT_TRUE(WindowIcon::Set(window, good));
    EXPECT_FALSE(WindowIcon::Set(window, dir.Path() + "/missing.png"));
    EXPECT_FALSE(WindowIcon::Set(window, bad));
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    engine::Log::SetEcho(true);
}

}  // namespace
