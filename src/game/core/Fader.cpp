/*
 * Draws the cover and moves its alpha once per overlay pass: it rises until the scene load is
 * requested, the scene-loaded listener reverses it, and it falls until the object destroys itself.
 */
#include "game/core/Fader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Overlay.h"

namespace game
{

void Fader::OnEnable()
{
    listener_ = engine::SceneManager::sceneLoaded().AddListener(
        [this](engine::Scene& scene, engine::LoadSceneMode mode)
        { OnLevelFinishedLoading(scene, mode); });
}

void Fader::OnDisable()
{
    if (listener_)
        engine::SceneManager::sceneLoaded().RemoveListener(listener_);
    listener_ = 0;
}

void Fader::OnLevelFinishedLoading(engine::Scene&, engine::LoadSceneMode)
{
    isFadeIn = true;
}

void Fader::OnOverlay()
{
    Pass(engine::Time::unscaledDeltaTime());
}

void Fader::Pass(float dt)
{
    if (!start)
        return;
    engine::Color cover = fadeColor;
    cover.a = alpha;
    engine::Overlay::DrawFullScreen(cover);
    // The targets lie 0.1 past the ends because a lerp only approaches its target: from 0.9, a
    // factor of 0.1 gives 0.92, and aiming at 1 might never reach it.
    const float target = isFadeIn ? -0.1f : 1.1f;
    alpha = engine::Mathf::Lerp(alpha, target, fadeDamp * dt);
    if (!isFadeIn && alpha >= 1.0f && !loadRequested_)
    {
        // Later passes can still find alpha at 1 or more; the flag keeps the load to one request.
        loadRequested_ = true;
        // The fader must outlive the old scene to uncover the new one.
        engine::DontDestroyOnLoad(gameObject());
        engine::SceneManager::LoadScene(fadeScene);
    }
    if (isFadeIn && alpha <= 0.0f)
    {
        start = false;
        engine::Destroy(gameObject());
    }
}

}  // namespace game
