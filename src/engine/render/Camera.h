#pragma once
// An orthographic camera looking down -z at the plane z = 0. It shows
// 2 * orthographicSize world units vertically, the width following the
// screen's aspect; its transform's position is the view's centre (rotation
// is not applied). Screen points are in pixels with the origin bottom-left.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine
{

class Camera : public Component
{
public:
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float v) { orthographicSize_ = v; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    // Screen width / height.
    float aspect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Same as WorldToScreenPoint divided by the screen size (0..1 on screen).
    Vector3 WorldToViewportPoint(Vector3 world) const;

    // The first enabled camera tagged "MainCamera", else the first enabled one.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    float orthographicSize_ = 5.0f;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
    static inline std::vector<Camera*> cameras_;
};

}  // namespace engine
