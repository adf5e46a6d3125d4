#pragma once
// Five background layers that follow fractions of the camera's movement after
// all other per-frame work: fences 0.1, houses 0.25 (their vertical movement
// further times 0.8), near 0.5, middle 0.7 and far 0.9 of it, so nearer
// layers slide past faster.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/camera/DynamicParallaxLayer.h"
#include "game/camera/StaticParallaxLayer.h"

namespace game
{

class Parallax : public engine::Component
{
public:
    engine::Handle<engine::GameObject> Houses;
    engine::Handle<engine::GameObject> Fences;
    engine::Handle<engine::GameObject> NearBackgrounds;
    engine::Handle<engine::GameObject> FarBackgrounds;
    engine::Handle<engine::GameObject> MiddleBackgrounds;

    const std::vector<StaticParallaxLayer>& StaticParallaxLayers() const
    {
        return staticParallaxLayers;
    }
    const DynamicParallaxLayer& DynamicLayer() const { return dynamicParallaxLayer; }

    void Start() override;
    void LateUpdate() override;

private:
    static engine::Vector3 CameraPosition();
    void FollowDrawnCamera();

    engine::Vector3 lastPos{};
    std::vector<StaticParallaxLayer> staticParallaxLayers;
    DynamicParallaxLayer dynamicParallaxLayer;
    bool built = false;
};

}  // namespace game
