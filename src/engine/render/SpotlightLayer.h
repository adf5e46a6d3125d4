#pragma once
// A dark layer with a soft-edged round hole, from a material's vectors:
//   "_myVec"    = (centre x, centre y, radius, -): centre and radius measured
//                 in screen widths, y from the bottom (a point at screen
//                 pixels (sx, sy) is (sx / W, sy / (aspect * H)));
//   "_aspRatio" = (aspect, -, -, -): the camera's width / height (0 means
//                 the screen's own);
//   "_alpha"    = (opacity, -, -, -).
// The hole is clear inside 0.85 of the radius and fully dark beyond 1.15 of
// it, with a smooth step between.
//
// SDL's renderer has no shaders, so the hole is computed per pixel on the
// CPU into a streaming texture that covers only the hole's bounding square;
// the rest of the layer is plain rectangles. The pixels are recomputed only
// when the hole or the screen changes; the opacity is applied when drawing.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Vector4.h"

struct SDL_Texture;

namespace engine
{

class Material;
class RenderDevice;

class SpotlightLayer
{
public:
    SpotlightLayer() = default;
    SpotlightLayer(const SpotlightLayer&) = delete;
    SpotlightLayer& operator=(const SpotlightLayer&) = delete;
    ~SpotlightLayer();

    // Darkens `area` (screen pixels, origin bottom-left) of a screen of the
    // device's size.
    void Draw(RenderDevice& device, const Material& material, const Rect& area);

    // 0 (clear) .. 1 (dark) at a screen point, for a screen of `screen` pixels.
    static float Darkness(Vector2 point, Vector2 screen, Vector4 myVec, Vector4 aspRatio);
    // How many times the hole's pixels were computed (for tests of the cache).
    int recomputeCount() const { return recomputes_; }

private:
    struct Key
    {
        int x0, y0, x1, y1;
        Vector4 myVec;
        float aspect;
        int screenW, screenH;
        bool operator==(const Key&) const = default;
    };
    void Recompute(const Key& key);
    bool EnsureTexture(RenderDevice& device, int w, int h);

    SDL_Texture* texture_ = nullptr;
    unsigned generation_ = 0;
    int texW_ = 0;
    int texH_ = 0;
    std::vector<std::uint8_t> pixels_;
    Key key_{};
    bool valid_ = false;
    int recomputes_ = 0;
};

}  // namespace engine
