// A draw dump holds each call of the frames asked for as the game gave it,
// with the image each texture shows, so another program can replay them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/ImageCodec.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "support/TempDir.h"

using namespace engine;

namespace
{

// A file that cannot be opened gives an empty list, so a missing dump shows up as a mismatch
// against the expected lines.
std::vector<std::string> Lines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Surface
{
    // The device draws through the software renderer, which in turn draws into the 40 by 30
    // surface, so they are made in that order.
    Surface()
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        device = std::make_unique<RenderDevice>(renderer, RenderDevice::Mode::Retained);
        device->SetSize(40, 30);
    }
    ~Surface()
    {
        // The device holds the renderer's pointer, so it goes first; left to the member's own
        // destructor it would outlive the renderer.
        device.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<RenderDevice> device;
};

}  // namespace

TEST(DrawDumpTest, AFrameIsWrittenCallByCallWithTheImagesItsTexturesShow)
{
    testsupport::TempDir dir;
    const std::string png = dir.Path() + "/wall.png";
    const std::vector<std::uint8_t> px(4 * 2 * 4, 200);
    // The last argument is the bytes in one row: 4 pixels of 4 bytes make 16.
    ASSERT_TRUE(ImageCodec::WritePng(png, 4, 2, px.data(), 16));
    // One texture comes from a file and one from pixels because the dump names the first by its
    // path but has to write the second out as a PNG beside itself.
    auto wall = Texture::FromFile(png);
    auto text = Texture::FromPixels(2, 2, std::vector<std::uint8_t>(16, 255), "text");
    ASSERT_TRUE(wall && text);

    Surface s;
    const std::string dump = dir.Path() + "/draws.txt";
    ASSERT_TRUE(s.device->StartDump(dump, 0, 1));
    RenderDevice& d = *s.device;
    for (int frame = 0; frame < 2; ++frame)  // only the first is in the stretch
    {
        d.Clear(Color(1, 0, 0));
        // Rectangles count y upwards and the dump counts it downwards: this top edge, 10 + 20 =
        // 30, becomes 30 - 30 = 0.
        const Rect clip{0, 10, 20, 20};
        d.SetClip(&clip);
        // Upright edges let this quad come out as a "copy" with source and target rectangles;
        // alpha 0.5 is written as 128.
        const Vector2 upright[4] = {{2, 4}, {2, 6}, {10, 6}, {10, 4}};
        const Vector2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        d.DrawQuad(*wall, upright, uvs, Color(1, 1, 1, 0.5f));
        d.SetClip(nullptr);
        // No edge is upright, so it is written as a "quad", corner by corner with position,
        // texture coordinates and colour; (5, 0) becomes 5 30.
        const Vector2 turned[4] = {{5, 0}, {0, 5}, {5, 10}, {10, 5}};  // a quarter turned square
        d.DrawQuad(*text, turned, uvs, Color::white());
        // The top edge is at 2 + 4 = 6, written as 30 - 6 = 24.
        d.FillRect({1, 2, 3, 4}, Color(0, 0, 1, 1));
        d.Submit();
    }
    // The device is still alive here, so the lines must reach the file without waiting for its
    // destruction.
    const std::vector<std::string> lines = Lines(dump);
    const std::vector<std::string> expected = {
        "image 1 4 2 file " + png,
        "image 2 2 2 png draws.txt.image2.png",
        "screen 40 30",
        "frame 0",
        "clear 255 0 0",
        "clip 0 0 20 20",
        // y counted from the top: the quad's top edge at 30 - 6.
        "copy 1 0 0 4 2 2 24 8 2 0 255 255 255 128",
        "clip none",
        "quad 2 5 30 0 1 255 255 255 255 0 25 0 0 255 255 255 255 5 20 1 0 255 255 255 255 10 25 1 "
        "1 255 255 255 255",
        "fill 1 24 3 4 0 0 255 255",
    };
    EXPECT_EQ(lines, expected);
    int w = 0, h = 0;
    EXPECT_TRUE(ImageCodec::ReadPngSize(dir.Path() + "/draws.txt.image2.png", w, h));
    EXPECT_EQ(w, 2);
}

TEST(DrawDumpTest, OnlyKeptCallsCanBeDumpedAndAnUnwritableFileIsRefused)
{
    testsupport::TempDir dir;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block ends both devices before the renderer they share is destroyed.
        RenderDevice immediate(renderer, RenderDevice::Mode::Immediate);
        EXPECT_FALSE(immediate.StartDump(dir.Path() + "/a.txt", 0, -1));
        RenderDevice kept(renderer, RenderDevice::Mode::Retained);
        EXPECT_FALSE(kept.StartDump(dir.Path() + "/no/such/dir/a.txt", 0, -1));
        // The same device that was just refused a path must still accept a good one.
        EXPECT_TRUE(kept.StartDump(dir.Path() + "/a.txt", 0, -1));
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
