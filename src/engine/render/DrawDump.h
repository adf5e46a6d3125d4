#pragma once
// Writes the draw calls of a stretch of frames as the game asks for them
// (before the draw list leaves any out, batches or caches them), one line a
// call, so that another program can draw the same frames from the same
// PNGs and the two costs can be compared. Pixel coordinates with the origin
// at the top-left; colours 0..255; every textured call blends ("alpha": the
// source over the screen by its alpha, the texture modulated by the colour).
//
//   screen W H                      the drawing area
//   image ID W H file PATH          art read from a PNG (as the game found it);
//                                   W x H is the size the device holds it at,
//                                   smaller than the PNG when stored scaled
//   image ID W H png PATH           pixels made in the game (text), written
//                                   beside the dump as PATH (relative to it)
//   image ID W H none               pixels only the device holds (left white)
//   frame N                         the engine's frame count
//   clear R G B                     the whole screen, opaque
//   clip X Y W H  |  clip none      limits the calls after it
//   fill X Y W H R G B A            a blended rectangle
//   copy ID SX SY SW SH DX DY DW DH FLIP R G B A
//                                   source rectangle in texture pixels to a
//                                   destination one; FLIP 1 mirrors x, 2 y
//   quad ID X Y U V R G B A (x4)    two triangles (0 1 2, 0 2 3): a rotated
//                                   sprite, uv in texture fractions
//
// Writing costs allocations and file writes: it is a measuring tool.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/DrawCommand.h"

namespace engine
{

class Texture;

class DrawDump
{
public:
    // Frames from `firstFrame` on, at most `frames` of them (negative: all).
    DrawDump(std::string path, long long firstFrame, long long frames);
    DrawDump(const DrawDump&) = delete;
    DrawDump& operator=(const DrawDump&) = delete;
    ~DrawDump();

    bool ok() const { return file_ != nullptr; }
    // Tells what an SDL texture drawn in `frame` holds (its first use in the
    // stretch writes its image line).
    void Note(long long frame, SDL_Texture* native, const Texture& texture);
    // Writes one frame's calls, when `frame` is in the stretch.
    void WriteFrame(long long frame, const std::vector<DrawCommand>& calls, int width, int height);

private:
    struct Image
    {
        SDL_Texture* native;
        std::uint64_t version;
        int id;
    };
    bool InStretch(long long frame) const;
    // -1 when the texture was not noted in the stretch (nothing known of it).
    int IdOf(SDL_Texture* native, std::uint64_t version) const;
    int AddImage(SDL_Texture* native, std::uint64_t version, int width, int height);
    void WriteCall(const DrawCommand& c);

    std::string path_;
    std::FILE* file_ = nullptr;
    long long first_;
    long long count_;
    long long written_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<Image> images_;
};

}  // namespace engine
