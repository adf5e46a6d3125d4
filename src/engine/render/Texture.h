#pragma once
// An image in RGBA pixels, uploaded to the drawing device on first use.
// The pixels stay in memory, so a texture outlives the renderer it was drawn
// with (a new Display simply uploads it again).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine
{

class Texture
{
public:
    // Null when the file cannot be read.
    static std::shared_ptr<Texture> FromFile(const std::string& path);
    // `rgba` holds width * height * 4 bytes, rows top-down.
    static std::shared_ptr<Texture> FromPixels(int width, int height,
                                               std::vector<std::uint8_t> rgba,
                                               std::string name = {});

    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Smooth (bilinear) sampling where the device offers it; on by default.
    bool smooth() const { return smooth_; }
    void SetSmooth(bool v) { smooth_ = v; }

    // The device texture for `renderer`, uploading the pixels when needed.
    SDL_Texture* Native(SDL_Renderer* renderer);

private:
    void Release();

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::string name_;
    bool smooth_ = true;
    SDL_Texture* native_ = nullptr;
    unsigned generation_ = 0;  // the device generation native_ belongs to
};

}  // namespace engine
