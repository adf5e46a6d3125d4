#pragma once
// Positions both parallax layer kinds measure against.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraScript.h"

namespace game::parallax
{

inline float CameraX()
{
    engine::Camera* cam = CameraScript::Camera();
    return cam ? cam->transform().position().x : 0.0f;
}

inline float X(const engine::GameObject* o)
{
    return o->transform().position().x;
}

}  // namespace game::parallax
