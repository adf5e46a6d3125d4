#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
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
int Column(TextAnchor a)
{
    return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(TextAnchor a)
{
    return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower

int WidthOf(TTF_Font* font, const std::string& s)
{
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

// Greedy word wrap; a word wider than the line stays on a line of its own.
void BreakLines(TTF_Font* font, const std::string& text, int wrapWidth,
                std::vector<std::string>& lines)
{
    lines.clear();
    std::size_t start = 0;
    while (true)
    {
        std::size_t end = text.find('\n', start);
        std::string para =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (wrapWidth <= 0)
            lines.push_back(para);
        else
        {
            std::string line;
            std::size_t i = 0;
            while (i <= para.size())
            {
                std::size_t sp = para.find(' ', i);
                std::string word =
                    para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                std::string candidate = line.empty() ? word : line + " " + word;
                if (!line.empty() && WidthOf(font, candidate) > wrapWidth)
                {
                    lines.push_back(line);
                    line = word;
                }
                else
                    line = candidate;
                if (sp == std::string::npos)
                    break;
                i = sp + 1;
            }
            lines.push_back(line);
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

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
    // Compared field by field: building a key every frame would allocate.
    const bool same = rendered_ && key_.size == size && key_.wrapWidth == wrapWidth &&
                      key_.boxHeight == boxHeight && key_.bold == bold_ &&
                      key_.alignment == alignment_ && key_.text == text_ && key_.font == font_;
    if (!same)
    {
        rasterScale_ = pixelsPerUnit;
        Render({text_, font_, bold_, size, wrapWidth, boxHeight, alignment_});
    }
    return texture_ ? Vector2{static_cast<float>(texture_->width()),
                              static_cast<float>(texture_->height())}
                    : Vector2{};
}

void Text::Render(const Key& key)
{
    key_ = key;
    rendered_ = true;
    texture_.reset();
    if (key.text.empty() || key.size <= 0)
        return;
    ++rasterCount_;
    TTF_Font* font = FontLibrary::Instance().Get(key.font, key.bold, key.size);
    std::vector<std::string> lines;
    int size = key.size;
    if (font)
        BreakLines(font, key.text, key.wrapWidth, lines);
    // Best fit: step down until the wrapped block fits the rect's height.
    const int minPixels = static_cast<int>(std::lround(minSize_ * rasterScale_));
    while (font && key.boxHeight > 0 && size > std::max(1, minPixels))
    {
        if (BlockHeight(font, static_cast<int>(lines.size()), lineSpacing_) <= key.boxHeight)
            break;
        size = std::max(1, size * 9 / 10);
        font = FontLibrary::Instance().Get(key.font, key.bold, size);
        if (font)
            BreakLines(font, key.text, key.wrapWidth, lines);
    }
    if (!font)
        return;
    int width = 1;
    for (const auto& l : lines) width = std::max(width, WidthOf(font, l));
    const int height = std::max(1, BlockHeight(font, static_cast<int>(lines.size()), lineSpacing_));
    const int skip = static_cast<int>(std::lround(TTF_FontLineSkip(font) * lineSpacing_));
    SDL_Surface* block =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!block)
        return;
    SDL_FillRect(block, nullptr, 0);
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        if (lines[i].empty())
            continue;
        SDL_Surface* line =
            TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!line)
            continue;
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        int x = (width - line->w) * Column(key.alignment) / 2;
        SDL_Rect dst{x, static_cast<int>(i) * skip, line->w, line->h};
        SDL_BlitSurface(line, nullptr, block, &dst);
        SDL_FreeSurface(line);
    }
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        SDL_memcpy(&px[static_cast<std::size_t>(y) * width * 4],
                   static_cast<std::uint8_t*>(block->pixels) + y * block->pitch,
                   static_cast<std::size_t>(width) * 4);
    SDL_FreeSurface(block);
    texture_ = Texture::FromPixels(width, height, std::move(px), "text");
}

Vector2 Text::renderedSize() const
{
    if (!texture_)
        return {};
    return {texture_->width() / rasterScale_, texture_->height() / rasterScale_};
}

void Text::Draw(UIRenderer& renderer)
{
    Color c = color();
    if (c.a <= 0 || text_.empty())
        return;
    Canvas* canvas = this->canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    Rasterize(scale);
    if (!texture_)
        return;
    const Rect r = rectTransform().rect();
    const Vector2 s = renderedSize();
    const int col = Column(alignment_), row = Row(alignment_);
    const float x = r.x + (r.width - s.x) * static_cast<float>(col) * 0.5f;
    const float y = r.yMax() - s.y - (r.height - s.y) * static_cast<float>(row) * 0.5f;
    Vector2 corners[4];
    UIRenderer::ToScreen(transform(), {x, y, s.x, s.y}, corners);
    // Whole pixels keep the glyphs as crisp as they were rasterised.
    const Vector2 snap{std::round(corners[0].x) - corners[0].x,
                       std::round(corners[0].y) - corners[0].y};
    for (Vector2& p : corners) p += snap;
    static const Vector2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    renderer.device().DrawQuad(*texture_, corners, uvs, c);
}

}  // namespace engine
