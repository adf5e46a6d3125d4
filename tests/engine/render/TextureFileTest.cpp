// Art read from files: only the header when the texture is made, the pixels
// when it is first drawn, and the picture the same as if they had been read
// at once. A file that turns out unreadable draws magenta and says so once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HeadlessScene.h"
#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "support/TempDir.h"

using namespace engine;
using testsupport::Near;

namespace
{

constexpr int kSide = 32;

// Colour varies across the picture and its top rows fade out, so both the
// sampled pixels and the opaque rows under them are checked.
std::vector<std::uint8_t> Picture()
{
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kSide + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 8);
            p[1] = static_cast<std::uint8_t>(y * 8);
            p[2] = 90;
            p[3] = static_cast<std::uint8_t>(y < 10 ? 25 * y : 255);
        }
    return px;
}

std::vector<char> Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::string& path, const std::vector<char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class TextureFileTest : public testsupport::HeadlessScene
{
protected:
    std::vector<std::uint8_t> Frame()
    {
        Render();
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(display->ReadPixels(rgba));
        return rgba;
    }
    SpriteRenderer& Show(const std::shared_ptr<Texture>& texture)
    {
        SpriteRenderer& sr = GameObject::Create("Art").AddComponent<SpriteRenderer>();
        sr.SetSprite(Sprite::Create(texture, {0.5f, 0.5f}, 8.0f));  // 4 x 4 units
        return sr;
    }

    testsupport::TempDir dir_;
};

TEST_F(TextureFileTest, ArtIsReadWhenFirstDrawnAndDrawsAsIfReadAtOnce)
{
    const std::string path = dir_.Path() + "/art.png";
    const std::vector<std::uint8_t> px = Picture();
    ASSERT_TRUE(ImageCodec::WritePng(path, kSide, kSide, px.data(), kSide * 4));

    std::shared_ptr<Texture> file = Texture::FromFile(path);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->width(), kSide);  // from the header
    EXPECT_EQ(file->height(), kSide);
    EXPECT_FALSE(file->holdsPixels());
    EXPECT_EQ(file->version(), 0u);  // never uploaded

    SpriteRenderer& shown = Show(file);
    const std::vector<std::uint8_t> fromFile = Frame();
    EXPECT_GT(file->version(), 0u);
    EXPECT_FALSE(file->holdsPixels());

    std::shared_ptr<Texture> made = Texture::FromPixels(kSide, kSide, px);
    shown.SetSprite(Sprite::Create(made, {0.5f, 0.5f}, 8.0f));
    const std::vector<std::uint8_t> fromMemory = Frame();
    EXPECT_TRUE(fromFile == fromMemory);
    EXPECT_EQ(file->opaqueRows(), made->opaqueRows());
    EXPECT_EQ(file->opaqueRows(), kSide - 10);
}

TEST_F(TextureFileTest, ArtKeptScaledDrawsAtItsOwnSizeFromFewerPixels)
{
    const std::string path = dir_.Path() + "/art.png";
    const std::vector<std::uint8_t> px = Picture();
    ASSERT_TRUE(ImageCodec::WritePng(path, kSide, kSide, px.data(), kSide * 4));
    std::shared_ptr<Texture> file = Texture::FromFile(path);
    ASSERT_NE(file, nullptr);
    file->SetStorageScale(0.5f);
    SpriteRenderer& shown = Show(file);
    const std::vector<std::uint8_t> scaled = Frame();
    EXPECT_EQ(file->width(), kSide);  // the picture's size, as sprites measure it
    EXPECT_EQ(file->nativeWidth(), kSide / 2);
    EXPECT_EQ(file->nativeHeight(), kSide / 2);
    EXPECT_FALSE(file->holdsPixels());
    // Opaque from row 10 of 32: from row 5 of 16, give or take the filter's reach.
    EXPECT_GE(file->opaqueRows(), 10);
    EXPECT_LE(file->opaqueRows(), 11);

    // Pixels made in the game keep their size.
    std::shared_ptr<Texture> made = Texture::FromPixels(kSide, kSide, px);
    made->SetStorageScale(0.5f);
    shown.SetSprite(Sprite::Create(made, {0.5f, 0.5f}, 8.0f));
    const std::vector<std::uint8_t> full = Frame();
    EXPECT_EQ(made->nativeWidth(), kSide);

    // The same place on screen, much the same colours (the faint top rows
    // spread by the filter's reach aside).
    auto box = [](const std::vector<std::uint8_t>& f)
    {
        int x0 = W, y0 = H, x1 = -1, y1 = -1;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (std::abs(f[(static_cast<std::size_t>(y) * W + x) * 4 + 1] - f[1]) > 24)
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x),
                    y1 = std::max(y1, y);
        return std::vector<int>{x0, y0, x1, y1};
    };
    const std::vector<int> a = box(scaled), b = box(full);
    for (std::size_t k = 0; k < a.size(); ++k) EXPECT_NEAR(a[k], b[k], 1) << "edge " << k;
    const std::size_t centre = (static_cast<std::size_t>(H / 2) * W + W / 2) * 4;
    EXPECT_TRUE(Near({scaled[centre], scaled[centre + 1], scaled[centre + 2], 255},
                     {full[centre], full[centre + 1], full[centre + 2], 255}, 12));
}

TEST_F(TextureFileTest, FilesThatCannotBeRead)
{
    const std::string good = dir_.Path() + "/good.png";
    const std::vector<std::uint8_t> px = Picture();
    ASSERT_TRUE(ImageCodec::WritePng(good, kSide, kSide, px.data(), kSide * 4));
    const std::vector<char> png = Bytes(good);
    ASSERT_GT(png.size(), 60u);
    struct Case
    {
        const char* name;
        std::vector<char> bytes;  // empty: no file at all
        bool made;                // a texture comes back (the header is a PNG's)
    };
    const Case cases[] = {
        {"missing", {}, false},
        {"not an image", {'h', 'e', 'l', 'l', 'o', '\n'}, false},
        {"header only", std::vector<char>(png.begin(), png.begin() + 40), true},
        {"pixels cut short", std::vector<char>(png.begin(), png.end() - 40), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = dir_.Path() + "/art.png";
        std::remove(path.c_str());
        if (!c.bytes.empty())
            Put(path, c.bytes);
        std::shared_ptr<Texture> t = Texture::FromFile(path);
        ASSERT_EQ(t != nullptr, c.made);
        if (!t)
            continue;
        EXPECT_EQ(t->width(), kSide);
        Log::ClearHistory();
        SpriteRenderer& shown = Show(t);
        Frame();
        shown.SetColor({1, 1, 1, 1});  // another frame, drawn again
        Frame();
        EXPECT_TRUE(Near(At(W / 2, H / 2), {255, 0, 255, 255}));
        EXPECT_EQ(Log::Count("cannot read the pixels of " + path), 1u);
        shown.gameObject().SetActive(false);
    }
}

}  // namespace
