#pragma once
// A sprite (or a flat colour without one) over the RectTransform's rect.
// Types: Simple (stretched; preserveAspect fits the sprite's proportions
// inside the rect), Sliced (9-slice by the sprite's border, corners keep
// their size), Filled (a horizontal or vertical part given by fillAmount).
// With a material whose shader is "Spotlight", the image draws the dark
// layer with a round hole instead (see SpotlightLayer).
#include <memory>

#include "engine/anim/IColorAnimatable.h"
#include "engine/anim/ISpriteAnimatable.h"
#include "engine/ui/Graphic.h"

namespace engine
{

class Material;
class Sprite;
class SpotlightLayer;

class Image : public Graphic, public IColorAnimatable, public ISpriteAnimatable
{
public:
    enum class Type
    {
        Simple,
        Sliced,
        Filled
    };
    enum class FillMethod
    {
        Horizontal,
        Vertical
    };

    Image();
    ~Image() override;

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> s) { sprite_ = std::move(s); }
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }
    // 0 fills from the left (bottom), 1 from the right (top).
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int v) { fillOrigin_ = v; }
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
    // Sizes the rect to the sprite's size in reference units.
    void SetNativeSize();

    Color animColor() const override { return color(); }
    void SetAnimColor(Color c) override { SetColor(c); }
    std::shared_ptr<const Sprite> animSprite() const override { return sprite_; }
    void SetAnimSprite(std::shared_ptr<const Sprite> s) override { sprite_ = std::move(s); }

    void Draw(UIRenderer& renderer) override;
    // The rect the sprite covers, in local units (preserveAspect applied).
    Rect drawRect() const;

private:
    void DrawSliced(UIRenderer& renderer, const Rect& r);
    void DrawFilled(UIRenderer& renderer, const Rect& r);

    std::shared_ptr<const Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    std::shared_ptr<Material> material_;
    std::unique_ptr<SpotlightLayer> spotlight_;
    Color tint_;  // colour times material colour, for this draw
};

}  // namespace engine
