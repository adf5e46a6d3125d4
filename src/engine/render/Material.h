#pragma once
// Named properties a renderer reads when it draws: colours, vectors and
// floats, plus the main texture's offset and tiling. The shader name picks
// how a renderer uses them ("Spotlight" makes an Image draw the dark layer
// with a round hole, see SpotlightLayer).
//
// Setting a property that exists allocates nothing, so per-frame writes are free.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Vector4.h"

namespace engine
{

class Material
{
public:
    explicit Material(std::string shader = "Sprites/Default") : shader_(std::move(shader)) {}

    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const;  // white when unset
    void SetVector(std::string_view name, Vector4 value);
    Vector4 GetVector(std::string_view name) const;  // zero when unset
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;  // 0 when unset
    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }

    // The "_Color" property, the tint of everything drawn with this material.
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }

    Vector2 mainTextureOffset() const { return offset_; }
    void SetMainTextureOffset(Vector2 v);
    Vector2 mainTextureScale() const { return scale_; }
    void SetMainTextureScale(Vector2 v);
    // Only the main texture ("_MainTex") exists.
    void SetTextureOffset(std::string_view name, Vector2 v);
    Vector2 GetTextureOffset(std::string_view name) const;

    // Grows on every change: a cheap "did anything change" for caches.
    unsigned version() const { return version_; }

private:
    struct Property
    {
        std::string name;
        Vector4 value;
    };
    const Property* Find(std::string_view name) const;
    void Set(std::string_view name, Vector4 value);

    std::string shader_;
    std::vector<Property> properties_;
    Vector2 offset_{};
    Vector2 scale_{1, 1};
    unsigned version_ = 0;
};

}  // namespace engine
