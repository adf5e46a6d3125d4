/*
 * Measures how far the camera moved since the last recorded position and passes that step to the
 * static strips and the house row. Start lays the layers out and records the first position;
 * LateUpdate does nothing before that.
 */
#include "game/camera/Parallax.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraScript.h"

namespace game
{

engine::Vector3 Parallax::CameraPosition()
{
    engine::Camera* cam = CameraScript::Camera();
    return cam ? cam->transform().position() : engine::Vector3{};
}

void Parallax::Start()
{
    lastPos = CameraPosition();
    staticParallaxLayers.clear();
    staticParallaxLayers.emplace_back(Fences, 0.1f);
    dynamicParallaxLayer = DynamicParallaxLayer(Houses, 0.25f);
    staticParallaxLayers.emplace_back(NearBackgrounds, 0.5f);
    staticParallaxLayers.emplace_back(MiddleBackgrounds, 0.7f);
    staticParallaxLayers.emplace_back(FarBackgrounds, 0.9f);
    built = true;
}

void Parallax::LateUpdate()
{
    if (!built)
        return;
    // Comes before the no-movement return, so the pool keeps filling while the camera stands
    // still.
    dynamicParallaxLayer.FillPool();
    const engine::Vector3 now = CameraPosition();
    const engine::Vector3 d = now - lastPos;
    if (d.magnitude() == 0.0f)
        return;
    lastPos = now;
    for (StaticParallaxLayer& layer : staticParallaxLayers) layer.Scroll(d);
    dynamicParallaxLayer.Scroll({d.x, d.y * 0.8f, d.z});
}

}  // namespace game
