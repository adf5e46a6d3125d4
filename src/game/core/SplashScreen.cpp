#include "game/core/SplashScreen.h"

#include <cmath>

#include "engine/core/Check.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace game
{
namespace
{
// The loader stops at 0.9 while activation is held back; its fraction is
// computed in floats, so "exactly 0.9" is read with a rounding allowance.
constexpr float kHeldProgress = 0.9f;
bool ReachedHold(float progress)
{
    return progress >= kHeldProgress - 1e-5f;
}
}  // namespace

std::string SplashScreen::PercentText(float progress)
{
    const float f = engine::Mathf::Clamp01(progress / kHeldProgress);
    return std::to_string(static_cast<int>(std::lround(f * 100.0f))) + "%";
}

void SplashScreen::Start()
{
    StartCoroutine(AsynchronousLoad());
}

engine::Routine SplashScreen::AsynchronousLoad()
{
    co_await engine::NextFrame();
    engine::AsyncOperation& load = engine::SceneManager::LoadSceneAsync(GameSceneBuildIndex);
    load.SetAllowSceneActivation(false);
    while (!load.isDone())
    {
        if (ENGINE_CHECK(LoadPercent))
            LoadPercent->SetText(PercentText(load.progress()));
        if (ReachedHold(load.progress()))
        {
            if (ENGINE_CHECK(LoadPercent))
                LoadPercent->SetText("100%");
            load.SetAllowSceneActivation(true);
        }
        co_await engine::NextFrame();
    }
}

}  // namespace game
