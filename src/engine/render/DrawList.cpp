#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/ColumnProfile.h"

namespace engine
{

namespace
{
bool IsQuad(const DrawCommand& c)
{
    return c.kind == DrawCommand::Kind::Copy || c.kind == DrawCommand::Kind::Geometry;
}

bool IsDrawing(const DrawCommand& c)
{
    return c.kind != DrawCommand::Kind::Clip;
}

// The box a call may touch, in screen pixels (a clear: everything).
SDL_FRect Box(const DrawCommand& c, int width, int height)
{
    if (c.kind == DrawCommand::Kind::Clear)
        return {0, 0, static_cast<float>(width), static_cast<float>(height)};
    if (c.kind != DrawCommand::Kind::Geometry)
        return c.dst;
    float x0 = c.corners[0].position.x, x1 = x0, y0 = c.corners[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : c.corners)
    {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// With a pixel of margin: filtering and rounding stay inside it.
bool Overlap(const SDL_FRect& a, const SDL_FRect& b)
{
    return a.x < b.x + b.w + 1 && b.x < a.x + a.w + 1 && a.y < b.y + b.h + 1 && b.y < a.y + a.h + 1;
}
}  // namespace

DrawList::DrawList(SDL_Renderer* renderer, bool batch) : renderer_(renderer), batch_(batch) {}

DrawList::~DrawList()
{
    // The renderer outlives its device and with it this list.
    if (cache_)
        SDL_DestroyTexture(cache_);
}

DrawCommand& DrawList::Add(DrawCommand::Kind kind)
{
    DrawCommand& c = frame_.emplace_back();
    std::memset(&c, 0, sizeof c);  // padding too: frames compare bytewise
    c.kind = kind;
    return c;
}

void DrawList::Execute(SDL_Renderer* renderer, const DrawCommand& c)
{
    switch (c.kind)
    {
        case DrawCommand::Kind::Clear:
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, 255);
            SDL_RenderClear(renderer);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            break;
        case DrawCommand::Kind::Clip:
            SDL_RenderSetClipRect(renderer, c.clipped ? &c.clip : nullptr);
            break;
        case DrawCommand::Kind::Fill:
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(renderer, &c.dst);
            break;
        case DrawCommand::Kind::Copy:
        case DrawCommand::Kind::Blit:
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            if (c.kind == DrawCommand::Kind::Copy)
                SDL_RenderCopyExF(renderer, c.texture, &c.src, &c.dst, 0.0, nullptr,
                                  static_cast<SDL_RendererFlip>(c.flip));
            else
                SDL_RenderCopyF(renderer, c.texture, &c.src, &c.dst);
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
            break;
        case DrawCommand::Kind::Geometry:
        {
            static const int indices[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(renderer, c.texture, c.corners, 4, indices, 6);
            break;
        }
    }
}

std::size_t DrawList::FirstVisible(int width, int height) const
{
    // The last unclipped opaque copy over the whole screen hides every call
    // before it (a clear included).
    std::size_t first = 0;
    bool clipped = startClip_.clipped;
    for (std::size_t i = 0; i < frame_.size(); ++i)
    {
        const DrawCommand& c = frame_[i];
        if (c.kind == DrawCommand::Kind::Clip)
            clipped = c.clipped;
        else if (c.kind == DrawCommand::Kind::Copy && c.opaqueBelow && c.src.y >= c.opaqueFrom &&
                 c.color.a == 255 && !clipped && c.dst.x <= 0 && c.dst.y <= 0 &&
                 c.dst.x + c.dst.w >= static_cast<float>(width) &&
                 c.dst.y + c.dst.h >= static_cast<float>(height))
            first = i;
    }
    return first;
}

bool DrawList::Cacheable(const DrawCommand& c)
{
    const bool textured = c.kind == DrawCommand::Kind::Copy || c.kind == DrawCommand::Kind::Blit ||
                          c.kind == DrawCommand::Kind::Geometry;
    return !textured || c.version != 0;
}

std::size_t DrawList::CommonPrefix() const
{
    const std::size_t n = std::min(frame_.size(), last_.size());
    std::size_t i = 0;
    while (i < n && std::memcmp(&frame_[i], &last_[i], sizeof(DrawCommand)) == 0 &&
           Cacheable(frame_[i]))
        ++i;
    return i;
}

bool DrawList::Band(const DrawCommand& c, float& top, float& bottom) const
{
    // An upright copy across the whole width whose rows from `opaqueFrom` down
    // are opaque; one texel more is left out, where filtering blends it with
    // the row above.
    if (c.kind != DrawCommand::Kind::Copy || !c.opaqueBelow || c.color.a != 255 ||
        (c.flip & SDL_FLIP_VERTICAL) || c.src.h <= 0 || c.dst.x > 0 ||
        c.dst.x + c.dst.w < static_cast<float>(width_))
        return false;
    const int from = std::max(c.opaqueFrom, c.src.y) + 1 - c.src.y;
    if (from >= c.src.h)
        return false;
    top = std::ceil(c.dst.y + static_cast<float>(from) * c.dst.h / static_cast<float>(c.src.h));
    bottom = std::floor(c.dst.y + c.dst.h);
    return bottom > top;
}

void DrawList::Occlude(std::size_t from, std::size_t to, int want)
{
    // Going back from the last call, opaque ground hides what was drawn
    // before it: bands across the whole width hide rows, and each column
    // is hidden from the highest row down to the bottom that opaque calls
    // after it cover. A call wholly hidden is skipped; one partly hidden is
    // cut to the rows still seen, and a large copy to pieces (Plan).
    cuts_.assign(frame_.size(), Cut{});
    clippedAt_.assign(frame_.size(), 0);
    pieces_.clear();
    cover_.assign(static_cast<std::size_t>(std::max(width_, 0)), height_);
    bool clipped = startClip_.clipped;
    for (std::size_t i = 0; i < to; ++i)
    {
        if (frame_[i].kind == DrawCommand::Kind::Clip)
            clipped = frame_[i].clipped;
        clippedAt_[i] = clipped;
    }
    bands_.clear();
    for (std::size_t i = to; i-- > from;)
    {
        const DrawCommand& c = frame_[i];
        if (c.kind == DrawCommand::Kind::Clip || c.kind == DrawCommand::Kind::Clear ||
            clippedAt_[i] || (want >= 0 && inCache_[i] != want))
            continue;
        const SDL_FRect box = Box(c, width_, height_);
        // Only the rows on screen matter: ground reaching past the bottom
        // edge still covers what is above the edge.
        const float y0 = std::max(box.y, 0.0f);
        const float y1 = std::min(box.y + box.h, static_cast<float>(height_));
        float lo = y0, hi = y1;
        for (bool moved = true; moved && lo < hi;)
        {
            moved = false;
            for (const auto& b : bands_)
            {
                if (b.first <= lo && lo < b.second)
                    lo = b.second, moved = true;
                if (b.first < hi && hi <= b.second)
                    hi = b.first, moved = true;
            }
        }
        // Rows below every column's cover are hidden across the call.
        const int x0 = std::max(0, static_cast<int>(std::floor(box.x)));
        const int x1 = std::min(width_, static_cast<int>(std::ceil(box.x + box.w)));
        if (x1 > x0)
            hi = std::min(hi, static_cast<float>(
                                  *std::max_element(cover_.begin() + x0, cover_.begin() + x1)));
        if (lo >= hi)
            cuts_[i].skip = true;
        else if (!Plan(i, lo, hi) && (lo > y0 || hi < y1))
        {
            cuts_[i].scissor = true;
            cuts_[i].top = static_cast<int>(std::floor(lo));
            cuts_[i].bottom = static_cast<int>(std::ceil(hi));
        }
        float top = 0, bottom = 0;
        if (Band(c, top, bottom))
            bands_.emplace_back(top, bottom);
        Cover(c);
    }
}

namespace
{
// What one call of a texture shows of it, column by column: the texture's
// columns sampled at a screen column (bilinear filtering reads the
// neighbours, and a texel more of margin keeps other rasterisers' rounding
// inside), and its rows.
struct Sampling
{
    const DrawCommand& c;
    int textureWidth;

    // The texture columns screen columns x0..x1-1 read, clamped to the
    // texture as its edge sampling is.
    void Columns(int x0, int x1, int& first, int& last) const
    {
        const float scale = static_cast<float>(c.src.w) / c.dst.w;
        auto at = [&](int x)
        {
            const float along = (static_cast<float>(x) + 0.5f - c.dst.x) * scale;
            return (c.flip & SDL_FLIP_HORIZONTAL) ? static_cast<float>(c.src.x + c.src.w) - along
                                                  : static_cast<float>(c.src.x) + along;
        };
        const float a = at(x0), b = at(x1 - 1);
        first = std::clamp(static_cast<int>(std::floor(std::min(a, b))) - 1, 0, textureWidth - 1);
        last = std::clamp(static_cast<int>(std::floor(std::max(a, b))) + 1, 0, textureWidth - 1);
    }
    // The screen row where texture row `row` begins.
    float RowAt(int row) const
    {
        return c.dst.y + static_cast<float>(row - c.src.y) * c.dst.h / static_cast<float>(c.src.h);
    }
    // The first texture row from which columns first..last are all opaque,
    // and the rows clear at the top of them all.
    int OpaqueFrom(int first, int last) const
    {
        if (!c.columns)
            return c.opaqueFrom;
        return *std::max_element(c.columns->opaqueFrom.begin() + first,
                                 c.columns->opaqueFrom.begin() + last + 1);
    }
    int ClearTo(int first, int last) const
    {
        if (!c.columns)
            return c.clearTo;
        return *std::min_element(c.columns->clearTo.begin() + first,
                                 c.columns->clearTo.begin() + last + 1);
    }
};

int TextureWidth(const DrawCommand& c)
{
    if (c.columns)
        return c.columns->width();
    int w = 1;
    SDL_QueryTexture(c.texture, nullptr, nullptr, &w, nullptr);
    return std::max(w, 1);
}
}  // namespace

void DrawList::Cover(const DrawCommand& c)
{
    // An upright, unclipped, untinted-alpha copy of a texture opaque from
    // some row down hides, in each column it spans whole, everything from
    // there to its bottom, and so to the screen's bottom where what covers
    // below reaches on. One texel more is left out, where filtering blends
    // it with the row above.
    if (c.kind != DrawCommand::Kind::Copy || !c.opaqueBelow || c.color.a != 255 ||
        (c.flip & SDL_FLIP_VERTICAL) || c.src.h <= 0 || c.src.w <= 0 || c.dst.w <= 0 ||
        c.dst.h <= 0)
        return;
    const Sampling s{c, TextureWidth(c)};
    const int x0 = std::max(0, static_cast<int>(std::ceil(c.dst.x)));
    const int x1 = std::min(width_, static_cast<int>(std::floor(c.dst.x + c.dst.w)));
    const int bottom = static_cast<int>(std::floor(c.dst.y + c.dst.h));
    for (int x = x0; x < x1; ++x)
    {
        int& cover = cover_[static_cast<std::size_t>(x)];
        if (bottom < cover)
            continue;  // a gap would be left below it
        int first = 0, last = 0;
        s.Columns(x, x + 1, first, last);
        const int from = std::max(s.OpaqueFrom(first, last), c.src.y) + 1;
        if (from >= c.src.y + c.src.h)
            continue;
        cover = std::min(cover, std::max(0, static_cast<int>(std::ceil(s.RowAt(from)))));
    }
}

bool DrawList::Plan(std::size_t i, float lo, float hi)
{
    // A large upright copy is drawn in pieces, strip by strip across it:
    // in each strip only the rows from its first texel that shows anything
    // to the cover below it, the rows that sample only opaque texels
    // unblended, which spares reading the screen. The pixels are the
    // blended ones: blending full alpha gives the source and zero alpha the
    // screen, exactly. Neighbouring strips alike enough go as one piece.
    const DrawCommand& c = frame_[i];
    if (c.kind != DrawCommand::Kind::Copy || (c.flip & SDL_FLIP_VERTICAL) || c.src.h <= 0 ||
        c.src.w <= 0 || c.dst.w <= 0 || clippedAt_[i])
        return false;
    const int ax0 = std::max(0, static_cast<int>(std::floor(c.dst.x)));
    const int ax1 = std::min(width_, static_cast<int>(std::ceil(c.dst.x + c.dst.w)));
    const double screen = static_cast<double>(width_) * height_;
    if (ax1 <= ax0 || static_cast<double>(ax1 - ax0) * (hi - lo) < kSplitArea * screen)
        return false;
    const Sampling s{c, TextureWidth(c)};
    const bool opaqueTint = c.opaqueBelow && c.color.a == 255;
    // Without a texture's columns every strip is alike: one.
    const int strip = c.columns ? std::max(kMinStrip, (width_ + kStrips - 1) / kStrips) : width_;
    const double pieceCost = kPieceCost * screen;
    const std::size_t firstPiece = pieces_.size();
    int gx0 = 0, gx1 = 0, gTop = 0, gOpaque = 0, gBottom = 0;  // the group being gathered
    double gArea = 0;  // the pixels its strips would cost drawn apart
    auto flush = [&]
    {
        if (gx1 <= gx0)
            return;
        if (gOpaque > gTop)
            pieces_.push_back({{gx0, gTop, gx1 - gx0, gOpaque - gTop}, false});
        if (gBottom > gOpaque)
            pieces_.push_back({{gx0, gOpaque, gx1 - gx0, gBottom - gOpaque}, true});
        gx1 = gx0;
    };
    for (int x = ax0; x < ax1;)
    {
        const int next = std::min(ax1, (x / strip + 1) * strip);
        int first = 0, last = 0;
        s.Columns(x, next, first, last);
        int top = static_cast<int>(std::floor(lo));
        const int clear = s.ClearTo(first, last);
        if (clear - 1 > c.src.y)
            top = std::max(top, static_cast<int>(std::floor(s.RowAt(clear - 1))) - 1);
        int bottom = static_cast<int>(std::ceil(hi));
        bottom = std::min(bottom, *std::max_element(cover_.begin() + x, cover_.begin() + next));
        int opaque = bottom;
        if (opaqueTint)
        {
            const int from = s.OpaqueFrom(first, last);
            opaque = from <= 0 ? top : static_cast<int>(std::ceil(s.RowAt(from + 1))) + 1;
        }
        opaque = std::clamp(opaque, top, std::max(top, bottom));
        if (bottom <= top)
        {
            flush();
            x = next;
            continue;
        }
        const double area = static_cast<double>(next - x) * (bottom - top);
        const int mTop = std::min(gTop, top), mBottom = std::max(gBottom, bottom);
        const double merged = static_cast<double>(next - gx0) * (mBottom - mTop);
        if (gx1 == x && gx1 > gx0 && merged - (gArea + area) < pieceCost)
        {
            gTop = mTop, gBottom = mBottom;
            gOpaque = std::clamp(std::max(gOpaque, opaque), gTop, gBottom);
            gx1 = next;
            gArea += area;
        }
        else
        {
            flush();
            gx0 = x, gx1 = next, gTop = top, gOpaque = opaque, gBottom = bottom, gArea = area;
        }
        x = next;
    }
    flush();
    Cut& cut = cuts_[i];
    const std::size_t count = pieces_.size() - firstPiece;
    // Nothing left out and nothing opaque: the plain (batched) path.
    const int rowTop = static_cast<int>(std::floor(std::max(c.dst.y, 0.0f)));
    const int rowBottom =
        static_cast<int>(std::ceil(std::min(c.dst.y + c.dst.h, static_cast<float>(height_))));
    if (count == 1 && !pieces_[firstPiece].unblended && pieces_[firstPiece].rect.x == ax0 &&
        pieces_[firstPiece].rect.w == ax1 - ax0 && pieces_[firstPiece].rect.y <= rowTop &&
        pieces_[firstPiece].rect.y + pieces_[firstPiece].rect.h >= rowBottom)
    {
        pieces_.resize(firstPiece);
        return false;
    }
    if (count == 0)
        cut.skip = true;
    cut.planned = true;
    cut.firstPiece = static_cast<std::uint32_t>(firstPiece);
    cut.pieces = static_cast<std::uint32_t>(count);
    return true;
}

double DrawList::Area(std::size_t from, std::size_t to, int width, int height) const
{
    // Pixels the calls cover, each cut to the screen: what drawing them costs.
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
    {
        const DrawCommand& c = frame_[i];
        float x0 = c.dst.x, y0 = c.dst.y, x1 = c.dst.x + c.dst.w, y1 = c.dst.y + c.dst.h;
        if (c.kind == DrawCommand::Kind::Clear)
            x0 = y0 = 0, x1 = static_cast<float>(width), y1 = static_cast<float>(height);
        else if (c.kind == DrawCommand::Kind::Clip)
            continue;
        else if (c.kind == DrawCommand::Kind::Geometry)
        {
            x0 = x1 = c.corners[0].position.x;
            y0 = y1 = c.corners[0].position.y;
            for (const SDL_Vertex& v : c.corners)
            {
                x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
                y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
            }
        }
        const float w = std::min(x1, static_cast<float>(width)) - std::max(x0, 0.0f);
        const float h = std::min(y1, static_cast<float>(height)) - std::max(y0, 0.0f);
        if (w > 0 && h > 0)
            sum += static_cast<double>(w) * h;
    }
    return sum;
}

DrawList::ClipState DrawList::ClipAt(std::size_t n) const
{
    ClipState s = startClip_;
    for (std::size_t i = 0; i < n && i < frame_.size(); ++i)
        if (frame_[i].kind == DrawCommand::Kind::Clip)
            s = {frame_[i].clipped, frame_[i].clip};
    return s;
}

void DrawList::ApplyClip(const ClipState& s)
{
    SDL_RenderSetClipRect(renderer_, s.clipped ? &s.rect : nullptr);
}

bool DrawList::PrepareCache(int width, int height)
{
    // One to one only: under a logical size that scales, the screen's pixels
    // are not the texture's.
    int outW = 0, outH = 0;
    float sx = 0, sy = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (outW != width || outH != height || sx != 1.0f || sy != 1.0f)
        return false;
    if (cache_ && (cacheWidth_ != width || cacheHeight_ != height))
    {
        SDL_DestroyTexture(cache_);
        cache_ = nullptr;
        cacheValid_ = false;
    }
    if (cache_)
        return true;
    cache_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                               height);
    if (!cache_)
        return false;
    cacheWidth_ = width;
    cacheHeight_ = height;
    SDL_SetTextureBlendMode(cache_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(cache_, SDL_ScaleModeNearest);
    return true;
}

bool DrawList::FillCache(std::size_t first, std::size_t length)
{
    if (SDL_SetRenderTarget(renderer_, cache_) != 0)
        return false;
    ApplyClip(ClipAt(first));
    // Only the cached calls hide one another here: what is drawn after the
    // cache may move off what it hid.
    Occlude(first, frame_.size(), 1);
    Replay(first, frame_.size(), 0);
    SDL_SetRenderTarget(renderer_, nullptr);
    cachedLength_ = length;
    cacheValid_ = true;
    return true;
}

void DrawList::TrackAlike()
{
    // Each call is matched with the last frame's: the same calls at the
    // start, the same at the end, and in between call by call. A call that
    // comes and goes in the middle of a frame (a shine over a button) so
    // leaves the calls after it matched, at rest and in the cache.
    const std::size_t n = frame_.size(), m = last_.size();
    auto same = [&](std::size_t i, std::size_t j) {
        return std::memcmp(&frame_[i], &last_[j], sizeof(DrawCommand)) == 0 && Cacheable(frame_[i]);
    };
    matched_.assign(n, kUnmatched);
    std::size_t head = 0;
    while (head < n && head < m && same(head, head)) matched_[head] = head, ++head;
    std::size_t tail = 0;
    while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail))
        matched_[n - 1 - tail] = m - 1 - tail, ++tail;
    for (std::size_t i = head; i < n - tail && i < m - tail; ++i)
        if (same(i, i))
            matched_[i] = i;
    alikeNext_.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        if (matched_[i] != kUnmatched)
            alikeNext_[i] = static_cast<std::uint16_t>(
                std::min<int>((matched_[i] < alike_.size() ? alike_[matched_[i]] : 0) + 1, 1000));
    alike_.swap(alikeNext_);
    // The cache's later calls where they are now; one gone or changed
    // leaves the cache unusable (it shows it).
    std::size_t k = 0, kept = 0;
    for (std::size_t i = 0; i < n && k < cachedLifted_.size(); ++i)
    {
        while (k < cachedLifted_.size() && matched_[i] != kUnmatched &&
               cachedLifted_[k] < matched_[i])
            ++k;  // passed by: not in this frame
        if (k < cachedLifted_.size() && matched_[i] == cachedLifted_[k])
            cachedLifted_[kept++] = i, ++k;
    }
    if (kept != cachedLifted_.size())
        cacheValid_ = false;
    cachedLifted_.resize(kept);
}

bool DrawList::MarkCached(std::size_t first, std::size_t length, bool keep, int rest)
{
    inCache_.assign(frame_.size(), 0);
    for (std::size_t i = first; i < length && i < frame_.size(); ++i) inCache_[i] = 1;
    if (!keep)
        cachedLifted_.clear();
    // Later calls are drawn into the cache with no clip: the prefix must end unclipped.
    ClipState clip = ClipAt(length);
    if (clip.clipped)
        return !keep || cachedLifted_.empty();
    notCached_.clear();
    std::size_t next = 0;  // of cachedLifted_, when keeping
    for (std::size_t i = length; i < frame_.size(); ++i)
    {
        const DrawCommand& c = frame_[i];
        if (c.kind == DrawCommand::Kind::Clip)
        {
            clip = {c.clipped, c.clip};
            continue;
        }
        const SDL_FRect box = Box(c, width_, height_);
        const bool wanted = keep ? next < cachedLifted_.size() && cachedLifted_[next] == i : true;
        // Alike since the fill (kept) or for `rest` frames (chosen).
        const int since = keep ? 1 : rest;
        bool clear = wanted && IsDrawing(c) && c.kind != DrawCommand::Kind::Clear &&
                     !clip.clipped && alike_[i] >= since;
        for (std::size_t k = 0; clear && k < notCached_.size(); ++k)
            clear = !Overlap(box, notCached_[k]);
        if (keep && wanted)
        {
            if (!clear)
                return false;
            ++next;
        }
        if (clear)
        {
            inCache_[i] = 1;
            if (!keep)
                cachedLifted_.push_back(i);
        }
        else
            notCached_.push_back(box);
    }
    return !keep || next == cachedLifted_.size();
}

bool DrawList::MoreToLift(std::size_t first, double margin)
{
    // What the cache could hold now against what it holds: calls that came
    // to rest after it was filled are drawn every frame until it is filled
    // again. The marks of the cache's own calls are kept when not.
    keptLifted_ = cachedLifted_;
    keptMarks_ = inCache_;
    // Only calls at rest for a while: one that stops for a few frames in a
    // pan would not pay back the filling.
    MarkCached(first, cachedLength_, false, kSettledFrames);
    double more = 0;
    for (std::size_t i : cachedLifted_) more += Area(i, i + 1, width_, height_);
    for (std::size_t i : keptLifted_) more -= Area(i, i + 1, width_, height_);
    if (more >= margin)
        return true;
    cachedLifted_.swap(keptLifted_);
    inCache_.swap(keptMarks_);
    return false;
}

bool DrawList::SameAsShown(std::size_t common) const
{
    // Every call alike and none on a texture that may have changed unseen
    // (CommonPrefix stops there); a new size redraws even the same calls.
    return reuseShown_ && shownValid_ && width_ == lastWidth_ && height_ == lastHeight_ &&
           !frame_.empty() && common == frame_.size() && frame_.size() == last_.size();
}

bool DrawList::Submit(int width, int height)
{
    stats_ = {};
    stats_.commands = static_cast<int>(frame_.size());
    width_ = width;
    height_ = height;
    TrackAlike();
    // Cache what the last two frames drew alike at the start of this one,
    // when drawing it costs more than the copy (a screen) by a margin.
    const std::size_t common = CommonPrefix();
    if (SameAsShown(common))
    {
        stats_.unchanged = true;
        lastCommon_ = common;
        last_.swap(frame_);
        frame_.clear();
        return false;
    }
    lastWidth_ = width;
    lastHeight_ = height;
    shownValid_ = true;
    const std::size_t first = FirstVisible(width, height);
    const std::size_t stable = std::min(common, lastCommon_);
    lastCommon_ = common;
    const double screen = static_cast<double>(width) * height;
    // The cached pixels are exact only over an opaque start: a clear or a cover.
    const bool opaqueStart =
        first > 0 || (!frame_.empty() && frame_.front().kind == DrawCommand::Kind::Clear);
    bool use = false;
    if (opaqueStart && PrepareCache(width, height))
    {
        use = cacheValid_ && common >= cachedLength_ && first < cachedLength_ &&
              MarkCached(first, cachedLength_, true);
        if (use && stable > cachedLength_ &&
            Area(cachedLength_, stable, width, height) >= 0.5 * screen)
            use = false;  // worth keeping more of the frame
        if (use && MoreToLift(first, 0.01 * screen))
            use = false;  // calls at rest since the fill: worth filling again
        if (!use && stable > first)
        {
            MarkCached(first, stable, false);
            double area = Area(first, stable, width, height);
            for (std::size_t i : cachedLifted_) area += Area(i, i + 1, width, height);
            if (area >= 1.5 * screen)
                use = FillCache(first, stable);
        }
    }
    if (use)
    {
        ApplyClip({});
        SDL_RenderCopy(renderer_, cache_, nullptr, nullptr);
        CountRect(0, 0, static_cast<float>(width), static_cast<float>(height), {});
        ApplyClip(ClipAt(cachedLength_));
        stats_.sdlCalls = 1;
        stats_.cached = true;
        stats_.lifted = static_cast<int>(cachedLifted_.size());
        Occlude(cachedLength_, frame_.size(), 0);
        Replay(cachedLength_, frame_.size(), 1);
    }
    else
    {
        cacheValid_ = false;
        ApplyClip(ClipAt(first));
        Occlude(first, frame_.size());
        Replay(first, frame_.size());
    }
    startClip_ = ClipAt(frame_.size());
    last_.swap(frame_);
    frame_.clear();
    return true;
}

void DrawList::Invalidate()
{
    cacheValid_ = false;
    shownValid_ = false;
    last_.clear();
    alike_.clear();
    lastCommon_ = 0;
}

void DrawList::Replay(std::size_t from, std::size_t to, int skip)
{
    ClipState clip = ClipAt(from);
    std::size_t i = from;
    while (i < to)
    {
        const DrawCommand& c = frame_[i];
        const Cut& cut = cuts_[i];
        if (skip >= 0 && inCache_[i] == skip)
        {
            ++i;
            continue;
        }
        if (cut.skip)
        {
            ++stats_.hidden;
            ++i;
            continue;
        }
        if (c.kind == DrawCommand::Kind::Clip)
            clip = {c.clipped, c.clip};
        if (ReplayPieces(i))
        {
            ++i;
            continue;
        }
        if (cut.scissor)
        {
            const ClipState rows{true, {0, cut.top, width_, cut.bottom - cut.top}};
            ApplyClip(rows);
            Execute(renderer_, c);
            Count(c, rows);
            ApplyClip(clip);
        }
        else if (batch_ && IsQuad(c))
        {
            i = ReplayBatch(i, to, clip, skip);
            ++stats_.sdlCalls;
            continue;
        }
        else
        {
            Execute(renderer_, c);
            Count(c, clip);
        }
        ++stats_.sdlCalls;
        ++i;
    }
}

void DrawList::CountRect(float x0, float y0, float x1, float y1, const ClipState& clip)
{
    x0 = std::max(x0, 0.0f), y0 = std::max(y0, 0.0f);
    x1 = std::min(x1, static_cast<float>(width_)), y1 = std::min(y1, static_cast<float>(height_));
    if (clip.clipped)
    {
        x0 = std::max(x0, static_cast<float>(clip.rect.x));
        y0 = std::max(y0, static_cast<float>(clip.rect.y));
        x1 = std::min(x1, static_cast<float>(clip.rect.x + clip.rect.w));
        y1 = std::min(y1, static_cast<float>(clip.rect.y + clip.rect.h));
    }
    if (x1 > x0 && y1 > y0)
        stats_.pixels += static_cast<double>(x1 - x0) * (y1 - y0);
}

void DrawList::Count(const DrawCommand& c, const ClipState& clip)
{
    switch (c.kind)
    {
        case DrawCommand::Kind::Clip:
            return;
        case DrawCommand::Kind::Clear:
            // SDL clears the whole target, whatever the clip.
            CountRect(0, 0, static_cast<float>(width_), static_cast<float>(height_), {});
            return;
        case DrawCommand::Kind::Geometry:
        {
            // Two triangles: their area, at most the box they leave on screen.
            const SDL_Vertex* v = c.corners;
            float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
            double twice = 0;
            for (int k = 0; k < 4; ++k)
            {
                const SDL_FPoint a = v[k].position, b = v[(k + 1) % 4].position;
                twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
                x0 = std::min(x0, a.x), x1 = std::max(x1, a.x);
                y0 = std::min(y0, a.y), y1 = std::max(y1, a.y);
            }
            const double before = stats_.pixels;
            CountRect(x0, y0, x1, y1, clip);
            stats_.pixels = std::min(stats_.pixels, before + std::fabs(twice) / 2);
            return;
        }
        default:
            CountRect(c.dst.x, c.dst.y, c.dst.x + c.dst.w, c.dst.y + c.dst.h, clip);
    }
}

bool DrawList::ReplayPieces(std::size_t i)
{
    const Cut& cut = cuts_[i];
    if (!cut.planned)
        return false;
    const DrawCommand& c = frame_[i];
    for (std::uint32_t k = 0; k < cut.pieces; ++k)
    {
        const Piece& p = pieces_[cut.firstPiece + k];
        const ClipState rows{true, p.rect};
        ApplyClip(rows);
        if (p.unblended)
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
        Execute(renderer_, c);
        if (p.unblended)
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        Count(c, rows);
        ++stats_.sdlCalls;
    }
    ApplyClip({});
    ++stats_.split;
    return true;
}

std::size_t DrawList::ReplayBatch(std::size_t at, std::size_t to, const ClipState& clip, int skip)
{
    SDL_Texture* texture = frame_[at].texture;
    std::size_t end = at + 1;
    while (end < to && IsQuad(frame_[end]) && frame_[end].texture == texture && !cuts_[end].skip &&
           !cuts_[end].scissor && !cuts_[end].planned && !(skip >= 0 && inCache_[end] == skip))
        ++end;
    for (std::size_t i = at; i < end; ++i) Count(frame_[i], clip);
    if (end == at + 1)
    {
        Execute(renderer_, frame_[at]);
        return end;
    }
    int tw = 1, th = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    vertices_.clear();
    indices_.clear();
    for (std::size_t i = at; i < end; ++i)
    {
        const DrawCommand& c = frame_[i];
        const int base = static_cast<int>(vertices_.size());
        if (c.kind == DrawCommand::Kind::Geometry)
        {
            vertices_.insert(vertices_.end(), c.corners, c.corners + 4);
            for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
            continue;
        }
        // A copy as SDL's accelerated renderers draw one: a strip of the
        // rectangle's corners with the texture's fractions, flips swapping them.
        float u0 = static_cast<float>(c.src.x) / static_cast<float>(tw);
        float u1 = static_cast<float>(c.src.x + c.src.w) / static_cast<float>(tw);
        float v0 = static_cast<float>(c.src.y) / static_cast<float>(th);
        float v1 = static_cast<float>(c.src.y + c.src.h) / static_cast<float>(th);
        if (c.flip & SDL_FLIP_HORIZONTAL)
            std::swap(u0, u1);
        if (c.flip & SDL_FLIP_VERTICAL)
            std::swap(v0, v1);
        const float x0 = c.dst.x, x1 = c.dst.x + c.dst.w;
        const float y0 = c.dst.y, y1 = c.dst.y + c.dst.h;
        vertices_.push_back({{x0, y0}, c.color, {u0, v0}});
        vertices_.push_back({{x1, y0}, c.color, {u1, v0}});
        vertices_.push_back({{x0, y1}, c.color, {u0, v1}});
        vertices_.push_back({{x1, y1}, c.color, {u1, v1}});
        for (int k : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + k);
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    return end;
}

}  // namespace engine
