// The kept frame on a real accelerated renderer (OpenGL under Xvfb): every
// frame drawn by a kept device must read back exactly as the same calls
// drawn at once by an immediate device on the same window, bilinear
// filtering, unblended opaque rows and the frame cache included. The test
// runs itself again inside an X server of its own; skipped where Xvfb or an
// accelerated renderer is missing.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color32.h"
#include "engine/render/Display.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "support/OutputDir.h"

using namespace engine;

namespace
{

constexpr int W = 270;
constexpr int H = 480;

// Rows top-down: `clear` transparent rows, `soft` half-transparent ones,
// then opaque; a pattern so that a row drawn from the wrong place shows.
// With `skyline`, the clear rows grow by that many every 10 columns, over
// five steps: an uneven top that hides and shows column by column.
std::shared_ptr<Texture> Layer(int w, int h, int clear0, int soft, int seed, int skyline = 0)
{
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int clear = clear0 + skyline * ((x / 10) % 5);
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(seed * 40 + 3 * y);
            p[1] = static_cast<std::uint8_t>(5 * x + seed);
            p[2] = static_cast<std::uint8_t>((x ^ y) * 7);
            p[3] = y < clear          ? 0
                   : y < clear + soft ? static_cast<std::uint8_t>(60 + 9 * (y - clear))
                                      : 255;
        }
    return Texture::FromPixels(w, h, std::move(px));
}

void Quad(RenderDevice& d, Texture& t, float x, float y, float w, float h, Color c = Color::white())
{
    const Vector2 corners[4] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
    static const Vector2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    d.DrawQuad(t, corners, uvs, c);
}

std::vector<std::uint8_t> ReadBack(SDL_Renderer* r)
{
    std::vector<std::uint8_t> px(static_cast<std::size_t>(W) * H * 4);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), W * 4);
    return px;
}

bool InXvfb()
{
    return std::getenv("TAILHOP_IN_XVFB") != nullptr;
}

// Outside Xvfb: runs this test again inside an X server of its own
// (tests/support/x-server.sh) and checks that it passed there.
void RunAgainInXvfb()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string log = (testsupport::OutputDir("drawlist-window") / (name + ".log")).string();
    const std::string cmd = "TAILHOP_IN_XVFB=1 SDL_VIDEODRIVER=x11 '" TAILHOP_SOURCE_DIR
                            "/tests/support/x-server.sh' 720x1280 '" +
                            self + "' --gtest_filter=" + name + " > '" + log + "' 2>&1";
    const int status = std::system(cmd.c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "a tool for the X server is missing: " << name << " not run";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see " << log;
}

TEST(DrawListWindow, KeptFramesReadBackAsImmediateOnesOnAnAcceleratedRenderer)
{
    if (!InXvfb())
    {
        RunAgainInXvfb();
        return;
    }
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("drawlist", 0, 0, W, H, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer || RenderDevice::ModeFor(renderer) != RenderDevice::Mode::Batched)
    {
        SDL_DestroyWindow(window);
        GTEST_SKIP() << "no accelerated renderer";
    }
    {
        RenderDevice now(renderer, RenderDevice::Mode::Immediate);
        RenderDevice kept(renderer, RenderDevice::Mode::Batched);
        now.SetSize(W, H);
        kept.SetSize(W, H);
        std::shared_ptr<Texture> sky = Layer(360, 640, 0, 0, 1);  // opaque, scaled down
        // Clear tops, soft edges, uneven skylines.
        std::shared_ptr<Texture> far = Layer(400, 300, 90, 40, 2, 12);
        std::shared_ptr<Texture> near = Layer(300, 200, 30, 30, 3, 9);  // scaled up
        std::shared_ptr<Texture> star = Layer(16, 16, 0, 16, 4);
        struct Step
        {
            const char* name;
            float pan;       // the layers' horizontal offset
            float rise;      // and vertical
            float starX;     // a small moving sprite on top
            float farAlpha;  // the far layer's tint alpha
        };
        const Step steps[] = {
            {"at rest", 0, 0, 20, 1},
            {"at rest again", 0, 0, 20, 1},
            {"cached", 0, 0, 40, 1},
            {"cached, the star moved", 0, 0, 60, 1},
            {"a pan by a fraction", -3.4f, 1.7f, 60, 1},
            {"further", -11.25f, -6.5f, 61, 1},
            {"the far layer faded", -11.25f, -6.5f, 61, 0.6f},
            {"at rest once more", -11.25f, -6.5f, 61, 0.6f},
            {"cached once more", -11.25f, -6.5f, 61, 0.6f},
        };
        bool split = false, cached = false;
        for (const Step& s : steps)
        {
            SCOPED_TRACE(s.name);
            std::vector<std::uint8_t> expected, got;
            for (RenderDevice* d : {&now, &kept})
            {
                d->Clear(Color(0.1f, 0.1f, 0.2f));
                Quad(*d, *sky, -8 + s.pan * 0.2f, -10 + s.rise * 0.2f, W + 20, H + 24);
                Quad(*d, *far, -20 + s.pan * 0.5f, 100 + s.rise * 0.5f, W + 40, 230,
                     Color(1, 1, 1, s.farAlpha));
                Quad(*d, *near, -30 + s.pan, -40 + s.rise, W + 60, 260);
                Quad(*d, *star, s.starX, 300, 24, 24);
                d->Submit();
                (d == &now ? expected : got) = ReadBack(renderer);
            }
            EXPECT_TRUE(expected == got);
            split = split || kept.list()->stats().split > 0;
            cached = cached || kept.list()->stats().cached;
            SDL_RenderPresent(renderer);
        }
        // Both ways of drawing less were taken.
        EXPECT_TRUE(split);
        EXPECT_TRUE(cached);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

TEST(DrawListWindow, AWindowShowsAFrameAgainOnlyWhenItChangedOrItsPixelsAreAskedFor)
{
    if (!InXvfb())
    {
        RunAgainInXvfb();
        return;
    }
    std::unique_ptr<Display> display = Display::OpenWindow(W, H);
    ASSERT_NE(display, nullptr);
    if (!display->device().list())
        GTEST_SKIP() << "no accelerated renderer";
    const std::string shot = (testsupport::OutputDir("drawlist-window") / "shown.png").string();
    std::filesystem::remove(shot);
    struct Step
    {
        const char* name;
        float shade;   // of the frame's one rectangle
        bool exposed;  // the window system asks for the window's pixels first
        bool screenshot;
        bool presented;
    };
    const Step steps[] = {
        {"a new frame", 0.2f, false, false, true},
        {"the same calls", 0.2f, false, false, false},
        {"the window uncovered", 0.2f, true, false, true},
        {"the same calls again", 0.2f, false, false, false},
        {"a screenshot of it", 0.2f, false, true, true},
        {"a change", 0.7f, false, false, true},
        {"at rest", 0.7f, false, false, false},
    };
    auto frame = [&](float shade)
    {
        display->RefreshSize();
        RenderDevice& d = display->device();
        d.Clear(Color::black());
        d.FillRect({10, 10, 100, 100}, Color(shade, 0.5f, 0.1f));
        display->Present();
    };
    // The new window's own exposure comes when the X server sends it: the
    // same frame until one is no longer shown again. The bound only ends a
    // wait that never settles; a loaded machine's server may take seconds.
    for (int i = 0; i < 1000; ++i)
    {
        SDL_PumpEvents();
        frame(0.1f);
        if (i > 0 && !display->presented())
            break;
        SDL_Delay(10);
    }
    ASSERT_FALSE(display->presented()) << "the window kept being exposed";
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        if (s.exposed)
        {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_EXPOSED;
            e.window.windowID = SDL_GetWindowID(display->window());
            SDL_PushEvent(&e);
        }
        SDL_PumpEvents();
        if (s.screenshot)
            display->SaveScreenshot(shot);
        frame(s.shade);
        EXPECT_EQ(display->presented(), s.presented);
    }
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
