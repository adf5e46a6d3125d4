#pragma once
// The draw calls of one frame, kept until the frame is presented, so that
// what cannot be seen is not drawn and what is drawn costs fewer calls:
//  - every call before the last opaque copy over the whole screen is dropped,
//    and what opaque ground drawn later covers is cut from a call: the rows
//    under ground across the whole width, and, column by column, what lies
//    under an uneven skyline (a landscape layer's hills and houses);
//  - a large copy is drawn in pieces, strip by strip across it: what of the
//    strip shows nothing (a layer's sky part) or is hidden is left out, and
//    what samples only opaque texels is drawn unblended;
//  - a run of quads of one texture goes to SDL as one geometry call (only
//    where SDL's copy and geometry paths rasterise alike: the accelerated
//    renderers; SDL's software renderer copies rectangles its own way);
//  - the calls a frame begins with, when the two frames before began with
//    the same ones (the same calls on the same uploads of the same
//    textures) and they cost more than a screen's copy, are drawn once into
//    a texture and then copied: a menu at rest costs one screen copy and
//    what changes on top of it. Later calls drawn alike as long, unclipped
//    and clear of every call before them that is not cached, go into the
//    texture too (drawn ahead of their turn: only overlapping calls depend
//    on their order), so a button after a turning star is not drawn again;
//  - where the target keeps what was last shown (a window whose buffer swap
//    can be left out), a frame of the same calls as the one shown is not
//    drawn at all: a screen at rest costs nothing until it changes.
// The cache is exact: the frame starts opaque (a clear or an opaque copy),
// so blending into the texture gives the pixels blending into the screen
// would, and the copy back is one to one.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/DrawCommand.h"

namespace engine
{

class DrawList
{
public:
    struct Stats
    {
        int commands = 0;        // recorded in the last frame
        int sdlCalls = 0;        // calls given to SDL for it (the cache's copy is one)
        bool cached = false;     // drawn over the cache
        int hidden = 0;          // calls skipped under opaque ground drawn after them
        bool unchanged = false;  // the frame shown already: nothing drawn
        // Large copies drawn in pieces: what shows nothing or is hidden left
        // out, opaque parts unblended.
        int split = 0;
        // Pixels the calls given to SDL cover (each cut to its clip and the
        // target), the cache's fill and copy included: what the rasteriser fills.
        double pixels = 0;
        int lifted = 0;  // later calls drawn from the cache, out of their turn
    };

    // `batch`: merge runs of one texture into geometry calls.
    DrawList(SDL_Renderer* renderer, bool batch);
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;
    ~DrawList();

    // Zeroed, for the caller to fill; valid until the next Add.
    DrawCommand& Add(DrawCommand::Kind kind);
    // Draws the frame on the renderer's current target (the screen), `width`
    // by `height` pixels, and starts the next. False when nothing was drawn
    // because the frame is the one shown (see SetReuseShownFrame).
    bool Submit(int width, int height);
    // On: a frame equal to the last one drawn is not drawn again; the caller
    // then leaves the screen as it is (no present). Only for a target that
    // keeps its pixels between frames.
    void SetReuseShownFrame(bool on) { reuseShown_ = on; }
    // Forgets the cached frame (the renderer's textures were lost, or the
    // caller draws on the screen behind the list's back).
    void Invalidate();
    // The next frame is drawn even if alike the one shown (to be read back),
    // from the cache as any other.
    void DrawNextFrame() { shownValid_ = false; }
    const Stats& stats() const { return stats_; }
    // The calls of the frame being recorded, as given.
    const std::vector<DrawCommand>& pending() const { return frame_; }

    // Executes one command on `renderer` as a single call.
    static void Execute(SDL_Renderer* renderer, const DrawCommand& c);

private:
    struct ClipState
    {
        bool clipped = false;
        SDL_Rect rect{};
    };

    struct Cut
    {
        bool skip = false;     // wholly hidden
        bool scissor = false;  // drawn in rows top..bottom only
        bool planned = false;  // drawn as pieces_[firstPiece..+pieces]
        int top = 0;
        int bottom = 0;
        std::uint32_t firstPiece = 0;
        std::uint32_t pieces = 0;
    };

    // A part of a call drawn under its own clip.
    struct Piece
    {
        SDL_Rect rect;
        bool unblended;  // every texel it samples is opaque
    };

    static bool Cacheable(const DrawCommand& c);
    bool Band(const DrawCommand& c, float& top, float& bottom) const;
    // `want` >= 0: only the calls whose inCache_ mark is `want` take part.
    void Occlude(std::size_t from, std::size_t to, int want = -1);
    // Adds what an opaque copy hides to cover_.
    void Cover(const DrawCommand& c);
    // Cuts call `i`, seen in rows lo..hi, into pieces when it is a large
    // copy; false when it is drawn the plain way.
    bool Plan(std::size_t i, float lo, float hi);
    // Marks in inCache_ the cache's calls: the prefix first..length and the
    // later ones it may hold (see the class comment). With `keep`, the
    // later ones are the cache's own (cachedLifted_), and the answer is
    // whether they may still be drawn from it; without, they are chosen.
    // `rest`: how many frames a later call must have been alike to be chosen.
    bool MarkCached(std::size_t first, std::size_t length, bool keep, int rest = 2);
    void TrackAlike();
    // Whether calls not in the cache could now go into it, covering `margin`
    // pixels more; when not, the cache's marks are as before.
    bool MoreToLift(std::size_t first, double margin);
    std::size_t FirstVisible(int width, int height) const;
    std::size_t CommonPrefix() const;
    bool SameAsShown(std::size_t common) const;
    double Area(std::size_t from, std::size_t to, int width, int height) const;
    ClipState ClipAt(std::size_t n) const;
    void ApplyClip(const ClipState& s);
    bool PrepareCache(int width, int height);
    bool FillCache(std::size_t first, std::size_t length);
    // `skip` >= 0: calls whose inCache_ mark is `skip` are left out.
    void Replay(std::size_t from, std::size_t to, int skip = -1);
    std::size_t ReplayBatch(std::size_t at, std::size_t to, const ClipState& clip, int skip);
    bool ReplayPieces(std::size_t i);
    // Counts what one call given to SDL covers under `clip`.
    void Count(const DrawCommand& c, const ClipState& clip);
    void CountRect(float x0, float y0, float x1, float y1, const ClipState& clip);

    // Copies covering less of the screen go the plain (batched) way.
    static constexpr float kSplitArea = 0.05f;
    // A large copy is looked at in about this many strips across the
    // screen, none narrower than kMinStrip pixels; neighbouring strips go
    // as one piece unless that would draw more than kPieceCost of a screen
    // beyond them (what another call costs, roughly).
    static constexpr int kStrips = 32;
    static constexpr int kMinStrip = 8;
    static constexpr double kPieceCost = 0.005;
    // Frames a call must have been alike to have the cache filled again for it.
    static constexpr int kSettledFrames = 30;

    SDL_Renderer* renderer_;
    bool batch_;
    bool reuseShown_ = false;
    bool shownValid_ = false;  // last_ is what the target shows
    std::vector<DrawCommand> frame_;
    std::vector<DrawCommand> last_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* cache_ = nullptr;
    int cacheWidth_ = 0;
    int cacheHeight_ = 0;
    bool cacheValid_ = false;
    std::size_t cachedLength_ = 0;  // the calls of the frame the cache holds
    std::size_t lastCommon_ = 0;    // calls the last frame began with like the one before
    ClipState startClip_;           // where the last frame left the clip
    int width_ = 0;
    int height_ = 0;
    int lastWidth_ = 0;  // the size the shown frame was drawn at
    int lastHeight_ = 0;
    std::vector<Cut> cuts_;
    std::vector<std::uint8_t> clippedAt_;
    std::vector<std::pair<float, float>> bands_;  // opaque rows over the whole width
    // Per screen column: the row from which it is hidden down to the bottom.
    std::vector<int> cover_;
    std::vector<Piece> pieces_;
    // Per call of the frame: how many frames in a row it has been drawn
    // alike (0: new or changed since the last frame).
    std::vector<std::uint16_t> alike_;
    std::vector<std::uint16_t> alikeNext_;
    // Per call of the frame: the last frame's call it is alike, if any.
    static constexpr std::size_t kUnmatched = static_cast<std::size_t>(-1);
    std::vector<std::size_t> matched_;
    std::vector<std::uint8_t> inCache_;      // per call of the frame: drawn from the cache
    std::vector<std::size_t> cachedLifted_;  // the later calls the cache holds
    std::vector<SDL_FRect> notCached_;       // boxes of calls drawn after the cache
    std::vector<std::size_t> keptLifted_;    // MoreToLift's copies
    std::vector<std::uint8_t> keptMarks_;
    Stats stats_;
};

}  // namespace engine
