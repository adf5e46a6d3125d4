#pragma once
// A cover over the whole screen that fades in, loads a scene, and fades out
// over the new scene, then removes itself. Made by Initiate::Fade.
//
// The fade advances with the real frame time: the pause panel, where the
// game's time is stopped, is where it starts from.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/IOverlayDrawer.h"

namespace game
{

class Fader : public engine::Component, public engine::IOverlayDrawer
{
public:
    bool start = false;
    float fadeDamp = 0.0f;
    std::string fadeScene;
    float alpha = 0.0f;
    engine::Color fadeColor{};
    bool isFadeIn = false;

    void OnLevelFinishedLoading(engine::Scene& scene, engine::LoadSceneMode mode);

    // One drawing pass of `dt` seconds: draw the cover, move alpha, load the
    // scene or remove the fader when its end is reached.
    void Pass(float dt);

    void OnOverlay() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int listener_ = 0;
    bool loadRequested_ = false;
};

}  // namespace game
