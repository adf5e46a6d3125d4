#pragma once
// Draws a sprite at its transform: the sprite's pivot at the transform's
// position, one world unit per pixelsPerUnit texture pixels, tinted by colour
// (alpha included), optionally mirrored.
#include <memory>

#include "engine/anim/IColorAnimatable.h"
#include "engine/anim/ISpriteAnimatable.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Renderer.h"

namespace engine
{

class Sprite;

class SpriteRenderer : public Renderer, public IColorAnimatable, public ISpriteAnimatable
{
public:
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool v) { flipX_ = v; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool v) { flipY_ = v; }

    // World-space bounds of the drawn quad (empty without a sprite).
    Rect bounds() const;

    Color animColor() const override { return color_; }
    void SetAnimColor(Color c) override { color_ = c; }
    std::shared_ptr<const Sprite> animSprite() const override { return sprite_; }
    void SetAnimSprite(std::shared_ptr<const Sprite> s) override { sprite_ = std::move(s); }

    void Draw(RenderDevice& device, const Camera& camera) override;

private:
    void WorldCorners(Vector2 out[4]) const;

    std::shared_ptr<const Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
