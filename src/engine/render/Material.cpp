/*
 * Keeps every named property as a Vector4 in one list searched in order, with colours and floats
 * packed on the way in and unpacked on the way out. A name therefore has a single value, whichever
 * setter wrote it last. Property, offset and scale writes also raise the version that caches
 * compare.
 */
#include "engine/render/Material.h"

namespace engine
{

const Material::Property* Material::Find(std::string_view name) const
{
    for (const Property& p : properties_)
        if (p.name == name)
            return &p;
    return nullptr;
}

void Material::Set(std::string_view name, Vector4 value)
{
    // Raised even when the value written equals the old one.
    ++version_;
    for (Property& p : properties_)
        if (p.name == name)
        {
            p.value = value;
            return;
        }
    properties_.push_back({std::string(name), value});
}

void Material::SetColor(std::string_view name, Color v)
{
    Set(name, {v.r, v.g, v.b, v.a});
}

Color Material::GetColor(std::string_view name) const
{
    const Property* p = Find(name);
    // White leaves a multiplied tint unchanged when no colour was set.
    return p ? Color{p->value.x, p->value.y, p->value.z, p->value.w} : Color::white();
}

void Material::SetVector(std::string_view name, Vector4 value)
{
    Set(name, value);
}

Vector4 Material::GetVector(std::string_view name) const
{
    const Property* p = Find(name);
    return p ? p->value : Vector4{};
}

void Material::SetFloat(std::string_view name, float value)
{
    Set(name, {value, 0, 0, 0});
}

float Material::GetFloat(std::string_view name) const
{
    const Property* p = Find(name);
    return p ? p->value.x : 0.0f;
}

void Material::SetMainTextureOffset(Vector2 v)
{
    offset_ = v;
    ++version_;
}

void Material::SetMainTextureScale(Vector2 v)
{
    scale_ = v;
    ++version_;
}

void Material::SetTextureOffset(std::string_view name, Vector2 v)
{
    // Other names are ignored and leave the version alone.
    if (name == "_MainTex")
        SetMainTextureOffset(v);
}

Vector2 Material::GetTextureOffset(std::string_view name) const
{
    return name == "_MainTex" ? offset_ : Vector2{};
}

}  // namespace engine
