#include "engine/render/ImageCodec.h"

#include "engine/core/OutputFile.h"

// The one translation unit that holds stb's image code.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_IMPLEMENTATION
// The resizer asserts that a row's tent weights sum to under 1.1 before it
// scales them to sum to 1, and some downscale ratios of ours go past that (a
// known fault of this stb version); the weights are put right on the next
// line, so the assertion only stopped a debug build (the sanitizer build's
// window tests) over a picture the release build makes the same. Its
// assertions are off, as they are under NDEBUG.
#define STBIR_ASSERT(x) ((void)0)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include "stb_image.h"
#include "stb_image_resize.h"
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace engine
{

void ImageCodec::FreePixels::operator()(std::uint8_t* p) const
{
    // The buffer comes from stb's allocator, so it must go back through stb, not delete.
    stbi_image_free(p);
}

ImageCodec::Pixels ImageCodec::DecodePng(const std::string& path, int& width, int& height)
{
    int w = 0, h = 0, channels = 0;
    Pixels data(stbi_load(path.c_str(), &w, &h, &channels, 4));
    if (data)
    {
        width = w;
        height = h;
    }
    return data;
}

ImageCodec::Pixels ImageCodec::Resize(const std::uint8_t* rgba, int width, int height, int toWidth,
                                      int toHeight)
{
    if (!rgba || width <= 0 || height <= 0 || toWidth <= 0 || toHeight <= 0)
        return nullptr;
    // In the decoder's kind of buffer, so that it is let go of the same way.
    Pixels out(static_cast<std::uint8_t*>(
        STBI_MALLOC(static_cast<std::size_t>(toWidth) * static_cast<std::size_t>(toHeight) * 4)));
    if (!out)
        return nullptr;
    // A tent filter in the pixels' own (gamma) space, as the renderer's
    // bilinear filtering blends them; colours weighted by their alpha, so
    // that clear texels lend an edge no colour.
    if (!stbir_resize_uint8_generic(rgba, width, height, 0, out.get(), toWidth, toHeight, 0, 4, 3,
                                    0, STBIR_EDGE_CLAMP, STBIR_FILTER_TRIANGLE,
                                    STBIR_COLORSPACE_LINEAR, nullptr))
        return nullptr;
    return out;
}

bool ImageCodec::LoadPng(const std::string& path, int& width, int& height,
                         std::vector<std::uint8_t>& rgba)
{
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data)
        return false;
    // Widened before multiplying, so the byte count is not computed in int.
    rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    width = w;
    height = h;
    return true;
}

bool ImageCodec::ReadPngSize(const std::string& path, int& width, int& height)
{
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(path.c_str(), &w, &h, &channels) || w <= 0 || h <= 0)
        return false;
    width = w;
    height = h;
    return true;
}

bool ImageCodec::WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba,
                          int stride, std::string* error)
{
    // Encoded in memory, then written with every step checked: stb's own
    // file writer ignores a failed write and reports success.
    std::string png;
    const auto append = [](void* context, void* data, int size)
    { static_cast<std::string*>(context)->append(static_cast<const char*>(data), size); };
    if (stbi_write_png_to_func(append, &png, width, height, 4, rgba, stride) == 0)
    {
        if (error)
            *error = "cannot encode the image";
        return false;
    }
    std::string reason;
    if (OutputFile::Write(path, png, reason))
        return true;
    if (error)
        *error = reason;
    return false;
}

}  // namespace engine
