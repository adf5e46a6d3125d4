#pragma once
// An image in RGBA pixels, uploaded to the drawing device on first use.
// A texture of a file reads only the file's header when made and decodes
// the pixels when first drawn (art that is never shown costs neither time
// nor memory); it lets go of them once uploaded and reads the file again
// should a new renderer need them (a new Display). One made from pixels
// keeps them, having nowhere to read them back from.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ColumnProfile.h"
#include "engine/render/ImageCodec.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine
{

class Texture
{
public:
    // Null when the file is missing or not a PNG. A file whose pixels turn
    // out unreadable when drawn logs one line and draws magenta.
    static std::shared_ptr<Texture> FromFile(const std::string& path);
    // `rgba` holds width * height * 4 bytes, rows top-down.
    static std::shared_ptr<Texture> FromPixels(int width, int height,
                                               std::vector<std::uint8_t> rgba,
                                               std::string name = {});

    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    // The picture's size, as its file or its pixels give it: what sprites
    // and layout measure in.
    int width() const { return width_; }
    int height() const { return height_; }
    // The size of the pixels the device holds: the picture's, or smaller
    // when it is stored scaled (SetStorageScale). Rows and columns below
    // (opaqueRows, clearRows, columns) count these.
    int nativeWidth() const { return nativeWidth_; }
    int nativeHeight() const { return nativeHeight_; }
    // A file's texture is uploaded scaled by `scale` (0 < scale <= 1) from
    // its next upload on: art made for a denser screen than the one it is
    // drawn on costs the device only the pixels the screen shows. Texture
    // coordinates are fractions, so what draws it is unchanged. Textures
    // made from pixels keep their size.
    void SetStorageScale(float scale);
    const std::string& name() const { return name_; }
    // The PNG the pixels are read from; empty for one made from pixels.
    const std::string& path() const { return path_; }
    // The pixels held (see holdsPixels), rows top-down.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // How many rows at the bottom are fully opaque (known once uploaded):
    // a landscape layer hides what lies under its ground.
    int opaqueRows() const { return opaqueRows_; }
    bool opaque() const { return opaqueRows_ == height_; }
    // How many rows at the top are fully transparent (known once uploaded):
    // a hill's sky part, which costs a blend and shows nothing.
    int clearRows() const { return clearRows_; }
    // The same, column by column (known once uploaded): a skyline.
    const ColumnProfile& columns() const { return columns_; }
    // Which upload this is: never the same for two uploads in one process.
    std::uint64_t version() const { return version_; }
    // Whether the pixels are in memory (a file's only while being uploaded).
    bool holdsPixels() const { return !pixels_.empty(); }
    // Smooth (bilinear) sampling where the device offers it; on by default.
    bool smooth() const { return smooth_; }
    void SetSmooth(bool v) { smooth_ = v; }

    // Whether `renderer` holds this texture already (drawing it costs no upload).
    bool UploadedTo(SDL_Renderer* renderer) const;
    // The pixels to draw over in place (rows top-down, width * 4 bytes
    // each), for a texture made from pixels; null for one read from a file.
    // The device copy is brought up to date at its next use, as a new upload.
    std::uint8_t* EditPixels();
    // The device texture for `renderer`, uploading the pixels when needed.
    SDL_Texture* Native(SDL_Renderer* renderer);
    // Seconds spent uploading (reading, scaling, measuring and handing
    // pixels to the device) since the last call: what a frame that first
    // draws art pays for it.
    static double TakeUploadSeconds();

private:
    // A file's texture: the size from its header, the pixels read when drawn.
    Texture(int width, int height, std::string name);
    void Release();
    bool Upload(SDL_Renderer* renderer);
    void Refresh();
    int CountOpaqueRows(const std::uint8_t* px) const;
    // The file's pixels (in `decoded`), or magenta ones of the header's size.
    const std::uint8_t* ReadFile(ImageCodec::Pixels& decoded);
    int CountClearRows(const std::uint8_t* px) const;

    int width_;
    int height_;
    int nativeWidth_;
    int nativeHeight_;
    float storageScale_ = 1.0f;
    std::vector<std::uint8_t> pixels_;
    std::string name_;
    std::string path_;         // the file the pixels come from, if any
    bool unreadable_ = false;  // its pixels could not be decoded: magenta
    bool smooth_ = true;
    bool edited_ = false;  // pixels drawn over since the upload
    int opaqueRows_ = 0;
    int clearRows_ = 0;
    ColumnProfile columns_;
    std::uint64_t version_ = 0;
    SDL_Texture* native_ = nullptr;
    unsigned generation_ = 0;  // the device generation native_ belongs to
};

}  // namespace engine
