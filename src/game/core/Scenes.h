#pragma once
// Scene names and the fader's speed.
namespace game
{

struct Scenes
{
    static constexpr float FadeDamp = 4.0f;
    static constexpr const char* MenuSceneName = "Menu";
    static constexpr const char* GameSceneName = "GameScene";
};

}  // namespace game
