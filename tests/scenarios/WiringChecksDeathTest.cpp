// A link the scene build should have made and did not stops a test build at
// the check that needs it, with the file and line, instead of a silent guard
// that lets the game play on without it.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/world/Spawner.h"
#include "scenarios/SeededScene.h"

namespace
{

class WiringChecksDeathTest : public scenetest::SeededScene
{
};

TEST_F(WiringChecksDeathTest, ASpawnerBuiltWithoutItsLinksStopsAtItsFirstFrame)
{
    EXPECT_DEATH(
        {
            engine::Engine::Instance().Reset();
            engine::GameObject::Create("World").AddComponent<game::Spawner>();
            engine::Engine::Instance().Frame(1.0 / 60.0);
        },
        "Spawner\\.cpp:[0-9]+: check failed: cam");
}

TEST_F(WiringChecksDeathTest, ASpecialSignWithNoSignsContainerStopsWhereItIsPlaced)
{
    Launch(7);
    game::Spawner* spawner = engine::FindObjectOfType<game::Spawner>();
    ASSERT_NE(spawner, nullptr);
    engine::GameObject& sign = engine::GameObject::Create("SpecialSign");
    EXPECT_DEATH(
        {
            spawner->SignsContainer = nullptr;
            spawner->SetSpecialSign(&sign);
        },
        "Spawner\\.cpp:[0-9]+: check failed: SignsContainer");
    // The parent process is untouched: the scene still has its container.
    EXPECT_NE(spawner->SignsContainer, nullptr);
}

}  // namespace
