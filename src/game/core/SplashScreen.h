#pragma once
// The start-up scene's one job: load the game scene in the background, one
// slice a frame, showing the real percentage, and switch to it when ready.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class Text;
}

namespace game
{

class SplashScreen : public engine::Component
{
public:
    static constexpr int GameSceneBuildIndex = 1;

    engine::Handle<engine::Text> LoadPercent;

    // "{0}%" of the loading fraction progress / 0.9, clamped, without decimals.
    static std::string PercentText(float progress);

    void Start() override;

private:
    engine::Routine AsynchronousLoad();
};

}  // namespace game
