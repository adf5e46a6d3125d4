#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine
{

namespace
{
bool IsQuad(const DrawCommand& c)
{
    return c.kind == DrawCommand::Kind::Copy || c.kind == DrawCommand::Kind::Geometry;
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
    // Going back from the last call, each band of opaque ground hides the
    // rows of the calls before it: a call wholly under bands is skipped, one
    // partly under them is cut to the rows still seen.
    cuts_.assign(frame_.size(), Cut{});
    clippedAt_.assign(frame_.size(), 0);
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
        float y0 = c.dst.y, y1 = c.dst.y + c.dst.h;
        if (c.kind == DrawCommand::Kind::Geometry)
        {
            y0 = y1 = c.corners[0].position.y;
            for (const SDL_Vertex& v : c.corners)
                y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        // Only the rows on screen matter: ground reaching past the bottom
        // edge still covers what is above the edge.
        y0 = std::max(y0, 0.0f);
        y1 = std::min(y1, static_cast<float>(height_));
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
        if (lo >= hi)
            cuts_[i].skip = true;
        else if (lo > y0 || hi < y1)
        {
            cuts_[i].scissor = true;
            cuts_[i].top = static_cast<int>(std::floor(lo));
            cuts_[i].bottom = static_cast<int>(std::ceil(hi));
        }
        float top = 0, bottom = 0;
        if (Band(c, top, bottom))
            bands_.emplace_back(top, bottom);
    }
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

namespace
{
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

void DrawList::TrackAlike()
{
    alikeNext_.assign(frame_.size(), 0);
    const std::size_t n = std::min(frame_.size(), last_.size());
    for (std::size_t i = 0; i < n; ++i)
        if (std::memcmp(&frame_[i], &last_[i], sizeof(DrawCommand)) == 0 && Cacheable(frame_[i]))
            alikeNext_[i] = static_cast<std::uint16_t>(
                std::min<int>((i < alike_.size() ? alike_[i] : 0) + 1, 1000));
    alike_.swap(alikeNext_);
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
        if (ReplaySplit(i))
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

bool DrawList::ReplaySplit(std::size_t i)
{
    // A large upright copy drawn unclipped: its rows that show nothing (the
    // texture's clear top) are left out, and its rows that sample only
    // opaque texels are drawn without blending, which spares reading the
    // screen. The pixels are the blended ones: blending full alpha gives the
    // source and zero alpha the screen, exactly. Each boundary keeps a row
    // and a texel of margin for filtering.
    const DrawCommand& c = frame_[i];
    const Cut& cut = cuts_[i];
    if (c.kind != DrawCommand::Kind::Copy || (c.flip & SDL_FLIP_VERTICAL) || c.src.h <= 0 ||
        clippedAt_[i])
        return false;
    const float w =
        std::min(c.dst.x + c.dst.w, static_cast<float>(width_)) - std::max(c.dst.x, 0.0f);
    const float top = std::max(c.dst.y, 0.0f);
    const float bottom = std::min(c.dst.y + c.dst.h, static_cast<float>(height_));
    if (w * (bottom - top) < kSplitArea * static_cast<float>(width_) * static_cast<float>(height_))
        return false;
    const float scale = c.dst.h / static_cast<float>(c.src.h);
    // The screen row where texture row `row` begins.
    auto rowAt = [&](int row) { return c.dst.y + static_cast<float>(row - c.src.y) * scale; };
    int first = static_cast<int>(std::floor(top));
    int last = static_cast<int>(std::ceil(bottom));
    if (cut.scissor)
        first = std::max(first, cut.top), last = std::min(last, cut.bottom);
    const int plainFirst = first;
    if (c.clearTo - 1 > c.src.y)
        first = std::max(first, static_cast<int>(std::floor(rowAt(c.clearTo - 1))) - 1);
    int opaque = last;
    if (c.opaqueBelow && c.color.a == 255)
        opaque =
            c.opaqueFrom <= 0 ? first : static_cast<int>(std::ceil(rowAt(c.opaqueFrom + 1))) + 1;
    opaque = std::clamp(opaque, first, std::max(first, last));
    if (first == plainFirst && opaque >= last && !cut.scissor)
        return false;  // nothing to leave out, nothing opaque: the plain path
    if (first < opaque)
    {
        const ClipState rows{true, {0, first, width_, opaque - first}};
        ApplyClip(rows);
        Execute(renderer_, c);
        Count(c, rows);
        ++stats_.sdlCalls;
    }
    if (opaque < last)
    {
        const ClipState rows{true, {0, opaque, width_, last - opaque}};
        ApplyClip(rows);
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
        Execute(renderer_, c);
        Count(c, rows);
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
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
           !cuts_[end].scissor && !(skip >= 0 && inCache_[end] == skip))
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
