/*
 * Writes a stretch of frames to a text file, one line a draw call, with image lines that give each
 * texture a number for the calls to refer to. Note is meant to run before WriteFrame for the same
 * frame, since it can say where a texture's pixels come from; WriteFrame by itself knows only the
 * size. Both pass through InStretch, so outside the stretch, or without an open file, they do
 * nothing.
 */
#include "engine/render/DrawDump.h"

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"

namespace engine
{

DrawDump::DrawDump(std::string path, long long firstFrame, long long frames)
    : path_(std::move(path)), first_(firstFrame), count_(frames)
{
    file_ = std::fopen(path_.c_str(), "w");
    if (!file_)
        Log::Error("draw dump: cannot write " + path_);
}

DrawDump::~DrawDump()
{
    if (file_)
        std::fclose(file_);
}

// The limit counts frames written, not frame numbers: with first_ 100 and count_ 3, frames 100,
// 101 and 105 fill the stretch if no others are passed in.
bool DrawDump::InStretch(long long frame) const
{
    return file_ && frame >= first_ && (count_ < 0 || written_ < count_);
}

// Pointer and version together are the key, so a texture uploaded again under a new version gets a
// new image line.
int DrawDump::IdOf(SDL_Texture* native, std::uint64_t version) const
{
    for (const Image& i : images_)
        if (i.native == native && i.version == version)
            return i.id;
    return -1;
}

// Leaves the line open: the caller must finish it with `file`, `png` or `none`. Ids start at 1, as
// 0 stands for no texture in WriteCall.
int DrawDump::AddImage(SDL_Texture* native, std::uint64_t version, int width, int height)
{
    const int id = static_cast<int>(images_.size()) + 1;
    images_.push_back({native, version, id});
    std::fprintf(file_, "image %d %d %d ", id, width, height);
    return id;
}

void DrawDump::Note(long long frame, SDL_Texture* native, const Texture& texture)
{
    if (!native || !InStretch(frame) || IdOf(native, texture.version()) >= 0)
        return;
    const int id =
        AddImage(native, texture.version(), texture.nativeWidth(), texture.nativeHeight());
    if (!texture.path().empty())
    {
        std::fprintf(file_, "file %s\n", texture.path().c_str());
        return;
    }
    // Made in the game (text, dots): its pixels go beside the dump.
    const std::string name = path_ + ".image" + std::to_string(id) + ".png";
    // The line names the PNG relative to the dump: for the dump out/run.txt, image 3 is written to
    // out/run.txt.image3.png and listed as run.txt.image3.png. If the pixels are not held or the
    // write fails, the line ends in `none`.
    const std::size_t slash = name.find_last_of('/');
    if (texture.holdsPixels() && ImageCodec::WritePng(name, texture.width(), texture.height(),
                                                      texture.pixels().data(), texture.width() * 4))
        std::fprintf(file_, "png %s\n",
                     slash == std::string::npos ? name.c_str() : name.c_str() + slash + 1);
    else
        std::fprintf(file_, "none\n");
}

void DrawDump::WriteFrame(long long frame, const std::vector<DrawCommand>& calls, int width,
                          int height)
{
    if (!InStretch(frame))
        return;
    // The stored size starts at 0x0, so the first frame of any real size writes a screen line.
    if (width != width_ || height != height_)
    {
        width_ = width;
        height_ = height;
        std::fprintf(file_, "screen %d %d\n", width, height);
    }
    std::fprintf(file_, "frame %lld\n", frame);
    for (const DrawCommand& c : calls) WriteCall(c);
    // Puts a finished stretch on disk while the game runs on. A negative count_ never matches, and
    // the rest is then written when the file closes.
    if (++written_ == count_)
        std::fflush(file_);
}

void DrawDump::WriteCall(const DrawCommand& c)
{
    const SDL_Color k = c.color;
    int id = 0;
    if (c.texture)
    {
        // An unknown texture gets its image line here, after the frame line but ahead of the call
        // that uses it. Later calls with the same version find the id.
        id = IdOf(c.texture, c.version);
        // A texture the game owns and updates itself (the spotlight's):
        // known by its size only.
        if (id < 0)
        {
            int w = 0, h = 0;
            SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h);
            id = AddImage(c.texture, c.version, w, h);
            std::fprintf(file_, "none\n");
        }
    }
    switch (c.kind)
    {
        case DrawCommand::Kind::Clear:
            std::fprintf(file_, "clear %d %d %d\n", k.r, k.g, k.b);
            break;
        case DrawCommand::Kind::Clip:
            if (c.clipped)
                std::fprintf(file_, "clip %d %d %d %d\n", c.clip.x, c.clip.y, c.clip.w, c.clip.h);
            else
                std::fprintf(file_, "clip none\n");
            break;
        case DrawCommand::Kind::Fill:
            std::fprintf(file_, "fill %.7g %.7g %.7g %.7g %d %d %d %d\n", c.dst.x, c.dst.y, c.dst.w,
                         c.dst.h, k.r, k.g, k.b, k.a);
            break;
        case DrawCommand::Kind::Copy:
        case DrawCommand::Kind::Blit:
            // A Blit carries no flip, so it is written as a copy with 0.
            std::fprintf(file_, "copy %d %d %d %d %d %.7g %.7g %.7g %.7g %d %d %d %d %d\n", id,
                         c.src.x, c.src.y, c.src.w, c.src.h, c.dst.x, c.dst.y, c.dst.w, c.dst.h,
                         c.kind == DrawCommand::Kind::Copy ? c.flip : 0, k.r, k.g, k.b, k.a);
            break;
        case DrawCommand::Kind::Geometry:
            std::fprintf(file_, "quad %d", id);
            for (const SDL_Vertex& v : c.corners)
                std::fprintf(file_, " %.7g %.7g %.7g %.7g %d %d %d %d", v.position.x, v.position.y,
                             v.tex_coord.x, v.tex_coord.y, v.color.r, v.color.g, v.color.b,
                             v.color.a);
            std::fprintf(file_, "\n");
            break;
    }
}

}  // namespace engine
