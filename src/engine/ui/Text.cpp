/*
 * Breaks a string into lines, renders them through SDL_ttf into one white texture and draws that
 * as a tinted quad. Draw asks Rasterize for a current raster; Rasterize compares the settings with
 * key_ and, on a difference, calls Render, which picks the font size and writes the lines through
 * RasterTarget. The broken lines sit in gLines, which all texts share, so they hold only until the
 * next BreakLines call and must be measured and drawn before it. That storage has no lock, so
 * texts have to be rasterised by one thread at a time.
 */
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"

namespace engine
{

namespace
{
// Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so its column is 5
// % 3 = 2 and its row 5 / 3 = 1.
int Column(TextAnchor a)
{
    return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(TextAnchor a)
{
    return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower

// Width in pixels, or 0 for an empty string and for one SDL_ttf fails to measure; TTF_SizeUTF8
// returns 0 on success.
int WidthOf(TTF_Font* font, const std::string& s)
{
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

// The lines of the last text broken, and the line being tried: kept between
// calls, so breaking a text anew reuses their storage.
std::vector<std::string> gLines;
std::string gCandidate;

// Hands out the next line, emptied. gLines does not shrink, so count, not gLines.size(), says how
// many lines are current; entries past it are left from longer texts. Growing may move the
// strings, so a reference from an earlier call must not be used afterwards.
std::string& NextLine(std::size_t& count)
{
    if (count == gLines.size())
        gLines.emplace_back();
    std::string& line = gLines[count++];
    line.clear();
    return line;
}

// Greedy word wrap into gLines; a word wider than the line stays on a line
// of its own. Returns the count of lines.
std::size_t BreakLines(TTF_Font* font, std::string_view text, int wrapWidth)
{
    std::size_t count = 0;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = text.find('\n', start);
        const std::string_view para = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // A width of 0 means no wrapping: the paragraph becomes one line.
        if (wrapWidth <= 0)
            NextLine(count).assign(para);
        else
        {
            // The line being built is always the last one so far.
            std::string* line = &NextLine(count);
            std::size_t i = 0;
            // The test is <= so that a trailing space yields one last empty word and an empty
            // paragraph still goes round once, leaving an empty line that keeps its height.
            while (i <= para.size())
            {
                const std::size_t sp = para.find(' ', i);
                const std::string_view word =
                    para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
                gCandidate.assign(*line);
                if (!line->empty())
                    gCandidate.append(" ");
                gCandidate.append(word);
                // A word moves down only if the line already holds something; without that test a
                // word wider than the line would leave an empty line above it. The words are views
                // into text, not gLines, so they survive NextLine moving its strings.
                if (!line->empty() && WidthOf(font, gCandidate) > wrapWidth)
                    (line = &NextLine(count))->assign(word);
                else
                    line->assign(gCandidate);
                if (sp == std::string_view::npos)
                    break;
                i = sp + 1;
            }
        }
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return count;
}

int WidestLine(TTF_Font* font, std::size_t lineCount)
{
    int width = 0;
    for (std::size_t i = 0; i < lineCount; ++i) width = std::max(width, WidthOf(font, gLines[i]));
    return width;
}

// Baseline steps between the lines plus one full font height for the last: 3 lines with a skip of
// 40 and a height of 44 take 40 * 2 + 44 = 124 pixels.
int BlockHeight(TTF_Font* font, int lineCount, float spacing)
{
    if (lineCount <= 0)
        return 0;
    int skip = static_cast<int>(std::lround(TTF_FontLineSkip(font) * spacing));
    return skip * (lineCount - 1) + TTF_FontHeight(font);
}
}  // namespace

Text::Text() = default;
Text::~Text() = default;

Vector2 Text::Rasterize(float pixelsPerUnit)
{
    Rect r = rectTransform().rect();
    const int size =
        static_cast<int>(std::lround((bestFit_ ? maxSize_ : fontSize_) * pixelsPerUnit));
    const int wrapWidth = wrap_ ? static_cast<int>(std::floor(r.width * pixelsPerUnit + 0.5f)) : 0;
    const int boxHeight =
        bestFit_ ? static_cast<int>(std::floor(r.height * pixelsPerUnit + 0.5f)) : 0;
    const int boxWidth =
        bestFit_ ? static_cast<int>(std::floor(r.width * pixelsPerUnit + 0.5f)) : 0;
    // Compared field by field: building a key every frame would allocate.
    const bool same = rendered_ && key_.size == size && key_.wrapWidth == wrapWidth &&
                      key_.boxHeight == boxHeight && key_.boxWidth == boxWidth &&
                      key_.bold == bold_ && key_.alignment == alignment_ && key_.text == text_ &&
                      key_.font == font_;
    if (!same)
    {
        // Set before Render, which scales the minimum size by it, and kept with the raster so that
        // renderedSize can convert back to local units.
        rasterScale_ = pixelsPerUnit;
        // Into the key's own storage: no allocation once it has held as much.
        key_.text.assign(text_);
        key_.font.assign(font_);
        key_.bold = bold_;
        key_.size = size;
        key_.wrapWidth = wrapWidth;
        key_.boxHeight = boxHeight;
        key_.boxWidth = boxWidth;
        key_.alignment = alignment_;
        Render();
    }
    return texture_ ? Vector2{static_cast<float>(rasterWidth_), static_cast<float>(rasterHeight_)}
                    : Vector2{};
}

std::uint8_t* Text::RasterTarget(int width, int height)
{
    // Pixels are overwritten in place only while no one else holds the texture, since another
    // holder would see its picture change.
    if (texture_ && texture_.use_count() == 1 && texture_->width() >= width &&
        texture_->height() >= height)
        if (std::uint8_t* pixels = texture_->EditPixels())
            return pixels;
    // Each side grows on its own: a 200 x 40 texture asked for 150 x 60 is replaced by one of 200
    // x 60.
    const int w = texture_ ? std::max(width, texture_->width()) : width;
    const int h = texture_ ? std::max(height, texture_->height()) : height;
    texture_ = Texture::FromPixels(
        w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4), "text");
    return texture_->EditPixels();
}

void Text::Render()
{
    const Key& key = key_;
    // Set ahead of the early returns, so a render that fails is not tried again each frame but
    // only once the key differs.
    rendered_ = true;
    rasterWidth_ = rasterHeight_ = 0;
    if (key.text.empty() || key.size <= 0)
    {
        texture_.reset();
        return;
    }
    ++rasterCount_;
    TTF_Font* font = FontLibrary::Instance().Get(key.font, key.bold, key.size);
    std::size_t lineCount = font ? BreakLines(font, key.text, key.wrapWidth) : 0;
    int size = key.size;
    // Best fit: step down until the wrapped block fits the rect, its height
    // and its width (a word longer than a line, an unwrapped line).
    const int minPixels = static_cast<int>(std::lround(minSize_ * rasterScale_));
    // Each step takes a tenth off, rounded down: 80, 72, 64, 57. The first size that fits wins.
    // The lines are broken again after each step, because a smaller font fits more words on a
    // line.
    while (font && key.boxHeight > 0 && size > std::max(1, minPixels))
    {
        if (BlockHeight(font, static_cast<int>(lineCount), lineSpacing_) <= key.boxHeight &&
            WidestLine(font, lineCount) <= key.boxWidth)
            break;
        size = std::max(1, size * 9 / 10);
        font = FontLibrary::Instance().Get(key.font, key.bold, size);
        if (font)
            lineCount = BreakLines(font, key.text, key.wrapWidth);
    }
    if (!font)
    {
        texture_.reset();
        return;
    }
    // At least one pixel each way, as a text of nothing but line breaks has a width of 0.
    const int width = std::max(1, WidestLine(font, lineCount));
    const int height = std::max(1, BlockHeight(font, static_cast<int>(lineCount), lineSpacing_));
    // The same rounding as in BlockHeight, so the last line ends where the measured block does.
    const int skip = static_cast<int>(std::lround(TTF_FontLineSkip(font) * lineSpacing_));
    // Comes before the pitch is read, because it may replace texture_ by one of another width.
    std::uint8_t* pixels = RasterTarget(width, height);
    const int pitch = texture_->width() * 4;
    // The surface borrows the texture's pixels without copying them, so the blits below write into
    // the texture, and freeing the surface leaves the pixels alone.
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels, texture_->width(), texture_->height(), 32, pitch, SDL_PIXELFORMAT_RGBA32);
    if (!block)
    {
        texture_.reset();
        return;
    }
    // The whole texture cleared, the lines clipped to the raster's own box.
    std::fill(pixels, pixels + static_cast<std::size_t>(pitch) * texture_->height(),
              std::uint8_t{0});
    const SDL_Rect box{0, 0, width, height};
    SDL_SetClipRect(block, &box);
    for (std::size_t i = 0; i < lineCount; ++i)
    {
        // An empty line draws nothing but still takes its place, as the height comes from i *
        // skip.
        if (gLines[i].empty())
            continue;
        SDL_Surface* line =
            TTF_RenderUTF8_Blended(font, gLines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!line)
            continue;
        // Copies colour and alpha unchanged. Blending onto the cleared pixels would darken the
        // soft edges: white at half alpha would turn grey.
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        // In a block 100 wide a line of 60 starts at 0, 20 or 40 for left, centre or right.
        int x = (width - line->w) * Column(key.alignment) / 2;
        SDL_Rect dst{x, static_cast<int>(i) * skip, line->w, line->h};
        SDL_BlitSurface(line, nullptr, block, &dst);
        SDL_FreeSurface(line);
    }
    SDL_FreeSurface(block);
    rasterWidth_ = width;
    rasterHeight_ = height;
}

Vector2 Text::renderedSize() const
{
    if (!texture_)
        return {};
    return {rasterWidth_ / rasterScale_, rasterHeight_ / rasterScale_};
}

void Text::Draw(UIRenderer& renderer)
{
    Color c = color();
    if (c.a <= 0 || text_.empty())
        return;
    Canvas* canvas = this->canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Must run before renderedSize and the texture are read, since it may change both.
    Rasterize(scale);
    if (!texture_)
        return;
    const Rect r = rectTransform().rect();
    const Vector2 s = renderedSize();
    const int col = Column(alignment_), row = Row(alignment_);
    const float x = r.x + (r.width - s.x) * static_cast<float>(col) * 0.5f;
    // The rect's y runs upwards, so the text hangs from yMax: with y from 0 to 100 and a text 40
    // high, the bottom edge lies at 60, 30 or 0 for upper, middle or lower.
    const float y = r.yMax() - s.y - (r.height - s.y) * static_cast<float>(row) * 0.5f;
    Vector2 corners[4];
    UIRenderer::ToScreen(transform(), {x, y, s.x, s.y}, corners);
    // Whole pixels keep the glyphs as crisp as they were rasterised.
    const Vector2 snap{std::round(corners[0].x) - corners[0].x,
                       std::round(corners[0].y) - corners[0].y};
    // One shift for all four corners, so the quad moves without changing size.
    for (Vector2& p : corners) p += snap;
    // The raster's corner of the texture, which may be larger.
    const float u = static_cast<float>(rasterWidth_) / static_cast<float>(texture_->width());
    const float v = static_cast<float>(rasterHeight_) / static_cast<float>(texture_->height());
    // Same order as the corners (bottom left, top left, top right, bottom right), with v running
    // down, so the bottom corners take v and the top ones 0.
    const Vector2 uvs[4] = {{0, v}, {0, 0}, {u, 0}, {u, v}};
    renderer.device().DrawQuad(*texture_, corners, uvs, c);
}

}  // namespace engine
