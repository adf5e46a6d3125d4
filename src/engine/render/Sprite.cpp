/*
 * Pairs a texture with a pixel rectangle and turns that rectangle into the 0 to 1 coordinates a
 * quad is drawn with. The short Create ends in the long one, which replaces scale values that are
 * not above zero, so worldSize and nativeSize never divide by zero.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

namespace engine
{

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect region, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border, float density,
                                       std::string name)
{
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = region;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->border_ = border;
    s->density_ = density > 0 ? density : 1.0f;
    // This overload accepts a null texture, hence the check before borrowing its name.
    s->name_ = name.empty() && s->texture_ ? s->texture_->name() : std::move(name);
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector2 pivot,
                                       float pixelsPerUnit)
{
    // The size is read before the pointer is moved on, and the texture must not be null.
    Rect region{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), region, pivot, pixelsPerUnit);
}

float Sprite::u0() const
{
    // An x of 32 in a texture 128 wide gives 0.25.
    return rect_.x / static_cast<float>(texture_->width());
}
float Sprite::u1() const
{
    return rect_.xMax() / static_cast<float>(texture_->width());
}
float Sprite::v0() const
{
    return rect_.y / static_cast<float>(texture_->height());
}
float Sprite::v1() const
{
    return rect_.yMax() / static_cast<float>(texture_->height());
}

}  // namespace engine
