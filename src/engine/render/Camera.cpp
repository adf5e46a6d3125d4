/*
 * Converts between screen pixels and world units around the camera's position, and keeps the list
 * from which main() picks a camera. The conversions share pixelsPerUnit, so they follow the
 * current Screen size. Enabling adds a camera to the list and disabling takes it out.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace engine
{

float Camera::aspect() const
{
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

// At a height of 1280 and a size of 5, 1280 / 10 gives 128 pixels per unit.
float Camera::pixelsPerUnit() const
{
    return static_cast<float>(Screen::height()) / (2.0f * orthographicSize_);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    Vector3 c = transform().position();
    float unitsPerPixel = 1.0f / pixelsPerUnit();
    return {c.x + (screen.x - Screen::width() * 0.5f) * unitsPerPixel,
            c.y + (screen.y - Screen::height() * 0.5f) * unitsPerPixel, 0.0f};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    Vector3 c = transform().position();
    float ppu = pixelsPerUnit();
    return {Screen::width() * 0.5f + (world.x - c.x) * ppu,
            Screen::height() * 0.5f + (world.y - c.y) * ppu, 0.0f};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    Vector3 s = WorldToScreenPoint(world);
    return {s.x / Screen::width(), s.y / Screen::height(), 0.0f};
}

// Untagged cameras rank by when they were enabled; null if none is active.
Camera* Camera::main()
{
    Camera* first = nullptr;
    for (Camera* c : cameras_)
    {
        if (!c->isActiveAndEnabled())
            continue;
        if (c->CompareTag("MainCamera"))
            return c;
        if (!first)
            first = c;
    }
    return first;
}

void Camera::OnEnable()
{
    if (std::find(cameras_.begin(), cameras_.end(), this) == cameras_.end())
        cameras_.push_back(this);
}

// Harmless when the camera is already gone, as when OnDestroy follows a disable.
void Camera::OnDisable()
{
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), this), cameras_.end());
}

}  // namespace engine
