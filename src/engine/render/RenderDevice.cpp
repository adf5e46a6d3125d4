/*
 * Turns each drawing call into a DrawCommand, flipping y on the way, and either executes it at
 * once or leaves it in the list until Submit. Every call passes through Begin and End, which hide
 * that choice from the rest of the code. Quads are first culled against the screen, then tried as
 * a plain copy, and only then sent as geometry. A table of live devices, shared by all instances,
 * lets generation numbers tell whether a device still exists.
 */
#include "engine/render/RenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Color32.h"
#include "engine/render/DrawDump.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine
{

namespace
{
// Pairs a renderer with the number of the device made over it. The number tells devices apart even
// when a later renderer gets the same address.
struct Live
{
    SDL_Renderer* renderer;
    unsigned generation;
};
// Devices alive now (usually one; tests may hold two).
std::vector<Live> live;
// Starts at 1, so that the 0 from GenerationOf can mean that no device is over that renderer.
unsigned nextGeneration = 1;

// A texture the caller owns: nothing known of its pixels.
constexpr int kNoOpaqueRows = 1 << 30;

SDL_Color ToSdl(Color c)
{
    Color32 b = Color32::From(c);
    return {b.r, b.g, b.b, b.a};
}
}  // namespace

// A renderer that cannot be queried is treated like the software one and gets Immediate.
RenderDevice::Mode RenderDevice::ModeFor(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE))
        return Mode::Immediate;
    return Mode::Batched;
}

RenderDevice::RenderDevice(SDL_Renderer* renderer) : RenderDevice(renderer, ModeFor(renderer)) {}

RenderDevice::RenderDevice(SDL_Renderer* renderer, Mode mode)
    : renderer_(renderer), generation_(nextGeneration++)
{
    live.push_back({renderer, generation_});
    if (mode != Mode::Immediate)
        list_ = std::make_unique<DrawList>(renderer, mode == Mode::Batched);
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The entry is found by generation, not by renderer, since two devices may be made over the same
// renderer and only this one's entry must go.
RenderDevice::~RenderDevice()
{
    dump_.reset();
    list_.reset();
    for (std::size_t i = 0; i < live.size(); ++i)
        if (live[i].generation == generation_)
        {
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
}

unsigned RenderDevice::GenerationOf(SDL_Renderer* renderer)
{
    for (const Live& l : live)
        if (l.renderer == renderer)
            return l.generation;
    return 0;
}

bool RenderDevice::IsAlive(unsigned generation)
{
    for (const Live& l : live)
        if (l.generation == generation)
            return true;
    return false;
}

// Each Begin is paired with an End once the fields are filled in. In immediate mode the one
// command is zeroed and reused, so a field the caller leaves alone is zero and the reference holds
// only until the next Begin.
DrawCommand& RenderDevice::Begin(DrawCommand::Kind kind)
{
    if (list_)
        return list_->Add(kind);
    std::memset(&immediate_, 0, sizeof immediate_);
    immediate_.kind = kind;
    return immediate_;
}

// A kept command needs nothing more, as Begin handed out a reference to the list's own entry and
// the caller has filled it in place.
void RenderDevice::End(const DrawCommand& c)
{
    if (!list_)
        DrawList::Execute(renderer_, c);
}

bool RenderDevice::Submit()
{
    if (!list_)
        return true;
    // The dump reads the pending calls, so it has to come before the list's own Submit.
    if (dump_)
        dump_->WriteFrame(Time::frameCount(), list_->pending(), width_, height_);
    return list_->Submit(width_, height_);
}

bool RenderDevice::StartDump(const std::string& path, long long firstFrame, long long frames)
{
    if (!list_)
    {
        Log::Error("draw dump: only a window's kept draw calls can be written");
        return false;
    }
    // A new dump replaces a running one; if the new one fails, none is left running.
    dump_ = std::make_unique<DrawDump>(path, firstFrame, frames);
    if (!dump_->ok())
        dump_.reset();
    return dump_ != nullptr;
}

void RenderDevice::SetReuseShownFrame(bool on)
{
    if (list_)
        list_->SetReuseShownFrame(on);
}

void RenderDevice::DrawNextFrame()
{
    if (list_)
        list_->DrawNextFrame();
}

void RenderDevice::ForgetFrame()
{
    if (list_)
        list_->Invalidate();
}

const DrawList* RenderDevice::list() const
{
    return list_.get();
}

// Tests the box around the corners, so a rotated quad whose box reaches the screen is kept even if
// the quad itself misses it. Merely touching an edge counts as off: a quad ending at x = 0 covers
// no pixel.
bool RenderDevice::OffScreen(const Vector2 corners[4]) const
{
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (int i = 1; i < 4; ++i)
    {
        minX = std::min(minX, corners[i].x);
        maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    return maxX <= 0 || maxY <= 0 || minX >= static_cast<float>(width_) ||
           minY >= static_cast<float>(height_);
}

// Affects later calls only: the height is used for the y flip as each command is recorded, so
// commands already kept hold their old positions.
void RenderDevice::SetSize(int width, int height)
{
    width_ = width;
    height_ = height;
}

void RenderDevice::Clear(Color color)
{
    DrawCommand& c = Begin(DrawCommand::Kind::Clear);
    c.color = ToSdl(color);
    End(c);
}

void RenderDevice::SetClip(const Rect* screen)
{
    DrawCommand& c = Begin(DrawCommand::Kind::Clip);
    if (!screen)
    {
        End(c);
        return;
    }
    // The flip swaps the edges, yMax giving the top. On a screen 600 high, a clip from y = 100 to
    // 150 runs from 450 down to 500.
    const int x0 = static_cast<int>(std::lround(screen->xMin()));
    const int x1 = static_cast<int>(std::lround(screen->xMax()));
    const int top = static_cast<int>(std::lround(static_cast<float>(height_) - screen->yMax()));
    const int bottom = static_cast<int>(std::lround(static_cast<float>(height_) - screen->yMin()));
    // An empty clip would mean "no clip" to SDL: keep a rectangle off screen instead.
    SDL_Rect r{x0, top, std::max(x1 - x0, 0), std::max(bottom - top, 0)};
    if (r.w == 0 || r.h == 0)
        r = {-2, -2, 1, 1};
    c.clipped = true;
    c.clip = r;
    End(c);
}

void RenderDevice::FillRect(const Rect& screen, Color color)
{
    // Alpha is tested after the conversion to Color32, so a colour whose alpha comes out as 0
    // there records nothing.
    Color32 k = Color32::From(color);
    if (k.a == 0 || screen.width <= 0 || screen.height <= 0)
        return;
    DrawCommand& c = Begin(DrawCommand::Kind::Fill);
    c.color = {k.r, k.g, k.b, k.a};
    c.dst = {screen.x, static_cast<float>(height_) - screen.yMax(), screen.width, screen.height};
    End(c);
}

void RenderDevice::DrawQuad(Texture& texture, const Vector2 corners[4], const Vector2 uvs[4],
                            Color color)
{
    if (color.a <= 0.0f || OffScreen(corners))
        return;
    // Comes after the culling, so a quad off screen never asks for its native texture.
    SDL_Texture* native = texture.Native(renderer_);
    if (dump_)
        dump_->Note(Time::frameCount(), native, texture);
    // The column profile is passed on only if it is as wide as the native texture, since its
    // columns would not match the pixels otherwise. The command keeps this pointer, not a copy, so
    // the profile must stay in place until the command has been used.
    const ColumnProfile* columns =
        texture.columns().width() == texture.nativeWidth() ? &texture.columns() : nullptr;
    // The opaque rows are counted from the bottom: with 64 rows of which 20 are opaque, they start
    // at row 44.
    DrawQuad(native, texture.version(), texture.nativeHeight() - texture.opaqueRows(),
             texture.clearRows(), columns, corners, uvs, color);
}

void RenderDevice::DrawQuad(SDL_Texture* texture, const Vector2 corners[4], const Vector2 uvs[4],
                            Color color)
{
    if (color.a <= 0.0f || OffScreen(corners))
        return;
    // A texture the caller owns may change under the same upload.
    DrawQuad(texture, 0, kNoOpaqueRows, 0, nullptr, corners, uvs, color);
}

void RenderDevice::DrawQuad(SDL_Texture* texture, std::uint64_t version, int opaqueFrom,
                            int clearTo, const ColumnProfile* columns, const Vector2 corners[4],
                            const Vector2 uvs[4], Color color)
{
    if (!texture)
        return;
    if (CopyAxisAligned(texture, version, opaqueFrom, clearTo, columns, corners, uvs, color))
        return;
    DrawCommand& cmd = Begin(DrawCommand::Kind::Geometry);
    cmd.texture = texture;
    cmd.version = version;
    SDL_Color c = ToSdl(color);
    const float h = static_cast<float>(height_);
    for (int i = 0; i < 4; ++i)
        cmd.corners[i] = {{corners[i].x, h - corners[i].y}, c, {uvs[i].x, uvs[i].y}};
    // The software renderer copies an axis-aligned quad as a plain rectangle,
    // which loses a quarter turn (its first edge lying horizontal). A hair's
    // nudge sends such a quad through the triangle path, which maps it right.
    const SDL_FPoint a = cmd.corners[0].position, b = cmd.corners[1].position;
    if (a.y == b.y && a.x != b.x)
        cmd.corners[1].position.x += 0.001f;
    End(cmd);
}

// True means the quad is dealt with, even when it rounds away to nothing; false leaves it to the
// geometry path.
bool RenderDevice::CopyAxisAligned(SDL_Texture* texture, std::uint64_t version, int opaqueFrom,
                                   int clearTo, const ColumnProfile* columns, const Vector2 c[4],
                                   const Vector2 uv[4], Color color)
{
    // Upright rectangles (the common case: unrotated sprites, UI, text) go
    // through a plain copy, several times faster than the software renderer's
    // triangle path and exact to the pixel.
    if (!(c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y &&
          c[1].y > c[0].y && c[3].x > c[0].x))
        return false;
    if (!(uv[0].x == uv[1].x && uv[2].x == uv[3].x && uv[0].y == uv[3].y && uv[1].y == uv[2].y))
        return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float u0 = std::min(uv[0].x, uv[3].x), u1 = std::max(uv[0].x, uv[3].x);
    const float v0 = std::min(uv[1].y, uv[0].y), v1 = std::max(uv[1].y, uv[0].y);
    SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)), 0,
                 0};
    // The far edge is rounded by itself and the size taken as the difference, so neighbouring
    // regions share a border. At 64 texels, u from 0.25 to 0.5 gives x = 16 and w = 32 - 16 = 16.
    src.w = static_cast<int>(std::lround(u1 * tw)) - src.x;
    src.h = static_cast<int>(std::lround(v1 * th)) - src.y;
    if (src.w <= 0 || src.h <= 0)
    {
        // A sub-pixel region (a flat colour sampled from one texel).
        src.w = std::max(src.w, 1);
        src.h = std::max(src.h, 1);
        // A region at the very end would start past the last texel: u = 1 at width 64 gives x =
        // 64, brought back to 63.
        src.x = std::min(src.x, tw - 1);
        src.y = std::min(src.y, th - 1);
    }
    int flip = SDL_FLIP_NONE;
    if (uv[0].x > uv[3].x)
        flip |= SDL_FLIP_HORIZONTAL;
    // v runs down the texture, so an unflipped quad has the larger v at its bottom corner, uv[0].
    if (uv[1].y > uv[0].y)
        flip |= SDL_FLIP_VERTICAL;
    // Edges rounded one by one, so each lands within half a pixel.
    const float top = std::round(static_cast<float>(height_) - c[1].y);
    const float bottom = std::round(static_cast<float>(height_) - c[0].y);
    const float left = std::round(c[0].x), right = std::round(c[3].x);
    // Narrower than a pixel after rounding, such as 10.1 to 10.4, where both edges become 10.
    // Returning true keeps the geometry path from drawing it after all.
    if (right <= left || bottom <= top)
        return true;
    DrawCommand& cmd = Begin(DrawCommand::Kind::Copy);
    cmd.texture = texture;
    cmd.version = version;
    // For a caller-owned texture opaqueFrom is kNoOpaqueRows, far above any texture height, so
    // this is false.
    cmd.opaqueBelow = opaqueFrom < th;
    cmd.opaqueFrom = opaqueFrom;
    cmd.clearTo = clearTo;
    cmd.columns = columns;
    cmd.color = ToSdl(color);
    cmd.src = src;
    cmd.dst = {left, top, right - left, bottom - top};
    cmd.flip = static_cast<std::uint8_t>(flip);
    End(cmd);
    return true;
}

// Unlike the quads, this has no off-screen test, and the source is cut down to whole texels rather
// than rounded: 15.9 becomes 15. The target keeps its fractions.
void RenderDevice::Blit(SDL_Texture* texture, const Rect& source, const Rect& screen, Color color)
{
    if (!texture || color.a <= 0.0f)
        return;
    DrawCommand& c = Begin(DrawCommand::Kind::Blit);
    c.texture = texture;
    c.color = ToSdl(color);
    c.src = {static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
             static_cast<int>(source.height)};
    c.dst = {screen.x, static_cast<float>(height_) - screen.yMax(), screen.width, screen.height};
    End(c);
}

}  // namespace engine
