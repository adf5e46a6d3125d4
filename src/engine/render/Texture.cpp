/*
 * Keeps a picture's size and pixels and puts them on an SDL renderer when Native is first called.
 * A texture from a file knows only its size until then: Upload decodes the file, scales it if
 * asked, and drops the pixels once the device has them. A texture built from pixels keeps them, so
 * EditPixels can change them and the next Native copies them over. Whenever pixels reach the
 * device, the row counts and columns are measured again and a new version is taken.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderDevice.h"

namespace engine
{

namespace
{
// One counter serves all textures, so no two uploads share a version; the first is 1.
std::uint64_t NextVersion()
{
    static std::uint64_t uploads = 0;
    return ++uploads;
}

double& UploadSeconds()
{
    static double seconds = 0;
    return seconds;
}
}  // namespace

std::shared_ptr<Texture> Texture::FromFile(const std::string& path)
{
    int w = 0, h = 0;
    if (!ImageCodec::ReadPngSize(path, w, h))
        return nullptr;
    auto texture = std::shared_ptr<Texture>(new Texture(w, h, path));
    // A non-empty path_ is what marks a texture as file-backed in the methods below.
    texture->path_ = path;
    return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                             std::string name)
{
    return std::make_shared<Texture>(width, height, std::move(rgba), std::move(name));
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : width_(width),
      height_(height),
      nativeWidth_(width),
      nativeHeight_(height),
      pixels_(std::move(rgba)),
      name_(std::move(name))
{
    // A short buffer is filled up with transparent black and a long one is cut, so the row scans
    // and SDL stay inside it.
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    columns_.Reserve(width_);
}

Texture::Texture(int width, int height, std::string name)
    : width_(width),
      height_(height),
      nativeWidth_(width),
      nativeHeight_(height),
      name_(std::move(name))
{
    columns_.Reserve(width_);
}

Texture::~Texture()
{
    Release();
}

void Texture::Release()
{
    // A texture of a destroyed renderer died with it.
    if (native_ && RenderDevice::IsAlive(generation_))
        SDL_DestroyTexture(native_);
    native_ = nullptr;
}

bool Texture::UploadedTo(SDL_Renderer* renderer) const
{
    return native_ && generation_ == RenderDevice::GenerationOf(renderer);
}

SDL_Texture* Texture::Native(SDL_Renderer* renderer)
{
    unsigned gen = RenderDevice::GenerationOf(renderer);
    // One device texture is held at a time, so a different renderer generation means releasing it
    // and uploading again.
    if (native_ && generation_ == gen)
    {
        if (edited_)
            Refresh();
        return native_;
    }
    Release();
    const auto start = std::chrono::steady_clock::now();
    const bool uploaded = Upload(renderer);
    // Decoding and scaling are counted along with the copy, and failed attempts too; Refresh is
    // not.
    UploadSeconds() +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Release has left native_ null, so the next call tries again.
    if (!uploaded)
        return nullptr;
    generation_ = gen;
    return native_;
}

double Texture::TakeUploadSeconds()
{
    const double seconds = UploadSeconds();
    UploadSeconds() = 0;
    return seconds;
}

// The result points into `decoded` or into pixels_, so the caller must keep `decoded` alive while
// using it.
const std::uint8_t* Texture::ReadFile(ImageCodec::Pixels& decoded)
{
    int w = 0, h = 0;
    if (!unreadable_)
        decoded = ImageCodec::DecodePng(path_, w, h);
    // The file may have changed since its header was read; a different size counts as unreadable.
    if (decoded && w == width_ && h == height_)
        return decoded.get();
    // An empty `decoded` also tells Upload not to scale the magenta fill.
    decoded.reset();
    // The header promised this size: keep it, so the layout stays put.
    if (!unreadable_)
        Log::Warning("Texture: cannot read the pixels of " + path_ + "; drawn magenta");
    // From now on the file is not decoded again and the warning is not repeated.
    unreadable_ = true;
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4)
    {
        pixels_[i] = 255;
        pixels_[i + 1] = 0;
        pixels_[i + 2] = 255;
        pixels_[i + 3] = 255;
    }
    return pixels_.data();
}

// Counts fully opaque rows from the bottom up, in stored pixels, which may be fewer than the
// art's. If the third row from the bottom has one alpha of 254, the result is 2.
int Texture::CountOpaqueRows(const std::uint8_t* px) const
{
    int rows = 0;
    for (int y = nativeHeight_ - 1; y >= 0; --y, ++rows)
    {
        const std::uint8_t* row = px + static_cast<std::size_t>(y) * nativeWidth_ * 4;
        for (int x = 0; x < nativeWidth_; ++x)
            if (row[x * 4 + 3] != 255)
                return rows;
    }
    return rows;
}

// The counterpart from the top down: rows whose alpha is 0 throughout.
int Texture::CountClearRows(const std::uint8_t* px) const
{
    int rows = 0;
    for (int y = 0; y < nativeHeight_; ++y, ++rows)
    {
        const std::uint8_t* row = px + static_cast<std::size_t>(y) * nativeWidth_ * 4;
        for (int x = 0; x < nativeWidth_; ++x)
            if (row[x * 4 + 3] != 0)
                return rows;
    }
    return rows;
}

void Texture::SetStorageScale(float scale)
{
    // Written as a negation so that NaN is refused too. Textures built from pixels stay unscaled,
    // since Refresh copies them at full size.
    if (path_.empty() || !(scale > 0.0f))
        return;
    storageScale_ = std::min(scale, 1.0f);
}

std::uint8_t* Texture::EditPixels()
{
    if (!path_.empty())
        return nullptr;
    // Native clears this flag when it copies the pixels, so later writes need another EditPixels
    // call.
    edited_ = true;
    return pixels_.data();
}

// Same size, same device texture: the pixels copied over it.
void Texture::Refresh()
{
    edited_ = false;
    SDL_UpdateTexture(native_, nullptr, pixels_.data(), width_ * 4);
    opaqueRows_ = CountOpaqueRows(pixels_.data());
    clearRows_ = CountClearRows(pixels_.data());
    columns_.Measure(pixels_.data(), width_, height_);
    version_ = NextVersion();
}

bool Texture::Upload(SDL_Renderer* renderer)
{
    // A file's pixels are uploaded from the decoder's buffer and let go with it.
    ImageCodec::Pixels decoded;
    const std::uint8_t* px = pixels_.data();
    if (pixels_.empty() && !path_.empty())
        px = ReadFile(decoded);
    int w = width_, h = height_;
    ImageCodec::Pixels scaled;
    if (storageScale_ < 1.0f && decoded)
    {
        // Rounded to nearest, at least 1: 50 pixels at 0.75 become 38.
        const int sw = std::max(1, static_cast<int>(std::lround(width_ * storageScale_)));
        const int sh = std::max(1, static_cast<int>(std::lround(height_ * storageScale_)));
        scaled = ImageCodec::Resize(px, width_, height_, sw, sh);
        // If resizing fails, the full-size pixels are uploaded.
        if (scaled)
        {
            decoded.reset();
            px = scaled.get();
            w = sw, h = sh;
        }
    }
    native_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!native_)
        return false;
    // Set before the row counts, which walk the pixels by these sizes; width_ and height_ keep the
    // art's size for layout.
    nativeWidth_ = w;
    nativeHeight_ = h;
    SDL_UpdateTexture(native_, nullptr, px, w * 4);
    SDL_SetTextureBlendMode(native_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(native_, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    edited_ = false;
    opaqueRows_ = CountOpaqueRows(px);
    clearRows_ = CountClearRows(px);
    columns_.Measure(px, w, h);
    version_ = NextVersion();
    // The swap frees the memory, which clear() would not, and the empty vector makes a later
    // upload read the file again.
    if (!path_.empty())
        std::vector<std::uint8_t>().swap(pixels_);  // the device holds them now
    return true;
}

}  // namespace engine
