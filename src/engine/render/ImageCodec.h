#pragma once
// PNG files to and from RGBA pixels (8 bits per channel, rows top-down).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class ImageCodec
{
public:
    struct FreePixels
    {
        void operator()(std::uint8_t* p) const;
    };
    using Pixels = std::unique_ptr<std::uint8_t, FreePixels>;

    // The RGBA pixels of a PNG in the decoder's own buffer (no copy made);
    // null when the file is missing or not an image.
    static Pixels DecodePng(const std::string& path, int& width, int& height);
    // RGBA pixels scaled to toWidth x toHeight; null when they cannot be.
    static Pixels Resize(const std::uint8_t* rgba, int width, int height, int toWidth,
                         int toHeight);
    // False (and `rgba` untouched) when the file is missing or not an image.
    static bool LoadPng(const std::string& path, int& width, int& height,
                        std::vector<std::uint8_t>& rgba);
    // The size from the file's header alone, without decoding the pixels.
    // False when the file is missing or its header is not a PNG's.
    static bool ReadPngSize(const std::string& path, int& width, int& height);
    // `stride` is the byte distance between rows. False, with the reason
    // in `error` when given, unless every byte reached the file.
    static bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba,
                         int stride, std::string* error = nullptr);
};

}  // namespace engine
