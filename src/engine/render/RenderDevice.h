#pragma once
// Thin drawing calls over one SDL renderer, in screen pixels with the origin
// at the bottom-left (SDL's own origin is the top-left; the flip is here only).
// Upright quads are plain (possibly flipped) copies; any other quad goes
// through SDL_RenderGeometry, so rotation and skew need nothing special.
// Quads wholly off screen cost nothing. On an accelerated renderer the calls
// are kept in a DrawList until Submit (hidden calls dropped, runs of one
// texture batched, a frame at rest cached); the software renderer draws each
// call as it comes, exactly as SDL copies it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/Rect.h"

namespace engine
{

struct ColumnProfile;
class DrawDump;
class DrawList;
class Texture;

class RenderDevice
{
public:
    enum class Mode
    {
        Immediate,  // every call drawn at once
        Retained,   // kept for Submit: hidden calls dropped, frames at rest cached
        Batched,    // retained, and runs of one texture drawn as one call
    };
    // The mode suiting the renderer: Batched unless it is SDL's software one.
    static Mode ModeFor(SDL_Renderer* renderer);

    explicit RenderDevice(SDL_Renderer* renderer);
    RenderDevice(SDL_Renderer* renderer, Mode mode);
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;
    ~RenderDevice();

    SDL_Renderer* native() const { return renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void SetSize(int width, int height);

    void Clear(Color color);
    void FillRect(const Rect& screen, Color color);
    // Corners bottom-left, top-left, top-right, bottom-right in screen pixels;
    // uvs in texture fractions with v down from the texture's top row.
    void DrawQuad(Texture& texture, const Vector2 corners[4], const Vector2 uvs[4], Color color);
    // A texture the caller owns and may update: a frame drawing it is never cached.
    void DrawQuad(SDL_Texture* texture, const Vector2 corners[4], const Vector2 uvs[4],
                  Color color);
    // An axis-aligned copy of a pixel region (source in texture pixels, top-down);
    // like the raw DrawQuad, never cached.
    void Blit(SDL_Texture* texture, const Rect& source, const Rect& screen, Color color);
    // Limits every draw to `screen` (pixels, origin bottom-left) until the
    // next call; null draws everywhere again.
    void SetClip(const Rect* screen);
    // Draws what was kept of the frame (before it is read back or presented).
    // False when nothing was drawn: the frame is the one shown already and
    // the screen is to be left as it is (SetReuseShownFrame).
    bool Submit();
    // For a screen that keeps what it shows when it is not presented again
    // (a window): a frame equal to the last shown one is not drawn.
    void SetReuseShownFrame(bool on);
    // The next frame is drawn in full, not from the cache.
    void ForgetFrame();
    // The next frame is drawn even if alike the one shown (cache kept).
    void DrawNextFrame();
    // Null in immediate mode.
    const DrawList* list() const;
    // Writes the calls of `frames` frames from engine frame `firstFrame` on
    // to `path` (DrawDump); kept calls only, so not in immediate mode.
    // False (logged) when the file cannot be written or nothing is kept.
    bool StartDump(const std::string& path, long long firstFrame, long long frames);

    // Device textures belong to one renderer; these let a texture tell
    // whether the renderer it was uploaded to still exists.
    static unsigned GenerationOf(SDL_Renderer* renderer);
    static bool IsAlive(unsigned generation);

private:
    DrawCommand& Begin(DrawCommand::Kind kind);
    void End(const DrawCommand& c);
    bool OffScreen(const Vector2 corners[4]) const;
    void DrawQuad(SDL_Texture* texture, std::uint64_t version, int opaqueFrom, int clearTo,
                  const ColumnProfile* columns, const Vector2 corners[4], const Vector2 uvs[4],
                  Color color);
    bool CopyAxisAligned(SDL_Texture* texture, std::uint64_t version, int opaqueFrom, int clearTo,
                         const ColumnProfile* columns, const Vector2 corners[4],
                         const Vector2 uvs[4], Color color);

    SDL_Renderer* renderer_;
    int width_ = 0;
    int height_ = 0;
    unsigned generation_;
    std::unique_ptr<DrawList> list_;
    std::unique_ptr<DrawDump> dump_;
    DrawCommand immediate_;  // the call being drawn in immediate mode
};

}  // namespace engine
