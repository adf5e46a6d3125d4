#pragma once
// A region of a texture drawn as one picture: its pivot (fraction of the
// region, from the bottom-left), pixels per world unit, an optional 9-slice
// border and the density it was rasterised at (1 or 2; UI sizes are in
// reference units, so a 2x sprite's pixels count half).
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Vector4.h"

namespace engine
{

class Texture;

class Sprite
{
public:
    // `region` in texture pixels, origin at the texture's top-left; `border`
    // (left, bottom, right, top) in texture pixels.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect region,
                                          Vector2 pivot, float pixelsPerUnit, Vector4 border = {},
                                          float density = 1.0f, std::string name = {});
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector4 border() const { return border_; }
    bool hasBorder() const
    {
        return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0;
    }
    float density() const { return density_; }
    const std::string& name() const { return name_; }
    // A position the art gives with the sprite (world units), e.g. where a
    // decoration sits on its building.
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 v) { offset_ = v; }
    bool placeholder() const { return placeholder_; }
    void SetPlaceholder(bool v) { placeholder_ = v; }

    // Size in world units.
    Vector2 worldSize() const
    {
        return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_};
    }
    // Size in UI reference units (1x pixels).
    Vector2 nativeSize() const { return {rect_.width / density_, rect_.height / density_}; }
    // Texture coordinates of the region: u left/right, v top/bottom.
    float u0() const;
    float u1() const;
    float v0() const;
    float v1() const;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
    float density_ = 1.0f;
    std::string name_;
    Vector2 offset_;
    bool placeholder_ = false;
};

}  // namespace engine
