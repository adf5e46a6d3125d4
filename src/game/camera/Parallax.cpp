/*
 * Slides the background layers along with the main camera at different fractions of its movement,
 * which gives the scene depth. Start builds the layers and records the camera's position;
 * LateUpdate then scrolls them by what the camera has moved since that record. Apart from this,
 * the layers' drawn poses are tied to the camera's, so both paths have to use the same fractions.
 */
#include "game/camera/Parallax.h"

#include "engine/core/Check.h"
#include "engine/core/DrawnPoses.h"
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

namespace
{
constexpr float kFenceScale = 0.1f;
constexpr float kHouseScale = 0.25f;
constexpr float kHouseVertical = 0.8f;
constexpr float kNearScale = 0.5f;
constexpr float kMiddleScale = 0.7f;
constexpr float kFarScale = 0.9f;

void FollowDrawn(const engine::Handle<engine::GameObject>& layer, const engine::Transform& cam,
                 engine::Vector3 scale)
{
    if (ENGINE_CHECK(layer))
        engine::DrawnPoses::Follow(layer->transform(), cam, scale);
}
}  // namespace

void Parallax::Start()
{
    // Recorded here so that the first delta is only what the camera moves from now on, not its
    // whole distance from the origin.
    lastPos = CameraPosition();
    staticParallaxLayers.clear();
    staticParallaxLayers.emplace_back(Fences.Get(), kFenceScale);
    dynamicParallaxLayer = DynamicParallaxLayer(Houses.Get(), kHouseScale);
    staticParallaxLayers.emplace_back(NearBackgrounds.Get(), kNearScale);
    staticParallaxLayers.emplace_back(MiddleBackgrounds.Get(), kMiddleScale);
    staticParallaxLayers.emplace_back(FarBackgrounds.Get(), kFarScale);
    built = true;
}

// A camera drawn off its place (following the cat between physics steps)
// takes the layers along by the fractions they scroll with.
void Parallax::FollowDrawnCamera()
{
    const engine::Camera* cam = CameraScript::Camera();
    if (!cam)
        return;
    const engine::Transform& c = cam->transform();
    FollowDrawn(Fences, c, engine::Vector3{1.0f, 1.0f, 1.0f} * kFenceScale);
    FollowDrawn(Houses, c, engine::Vector3{1.0f, kHouseVertical, 1.0f} * kHouseScale);
    FollowDrawn(NearBackgrounds, c, engine::Vector3{1.0f, 1.0f, 1.0f} * kNearScale);
    FollowDrawn(MiddleBackgrounds, c, engine::Vector3{1.0f, 1.0f, 1.0f} * kMiddleScale);
    FollowDrawn(FarBackgrounds, c, engine::Vector3{1.0f, 1.0f, 1.0f} * kFarScale);
}

void Parallax::LateUpdate()
{
    if (!built)
        return;
    // Comes before the early return for a still camera, so the pool keeps filling while nothing
    // moves.
    dynamicParallaxLayer.FillPool();
    FollowDrawnCamera();
    const engine::Vector3 now = CameraPosition();
    const engine::Vector3 d = now - lastPos;
    if (d.magnitude() == 0.0f)
        return;
    lastPos = now;
    for (StaticParallaxLayer& layer : staticParallaxLayers) layer.Scroll(d);
    // Scroll multiplies by the layer's own scale as well: a camera move of (1, 2) shifts the
    // houses by (0.25, 0.4).
    dynamicParallaxLayer.Scroll({d.x, d.y * 0.8f, d.z});
}

}  // namespace game
