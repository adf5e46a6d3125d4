#pragma once
// PNG files to and from RGBA pixels (8 bits per channel, rows top-down).
#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

class ImageCodec
{
public:
    // False (and `rgba` untouched) when the file is missing or not an image.
    static bool LoadPng(const std::string& path, int& width, int& height,
                        std::vector<std::uint8_t>& rgba);
    // `stride` is the byte distance between rows.
    static bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba,
                         int stride);
};

}  // namespace engine
