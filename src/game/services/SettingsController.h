#pragma once
// The settings screen: the sound toggle (saved, and applied through the
// mixer), the rate button and the like button (pays once, with the diamond
// shower of the menu's like, and opens the page every time).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class Image;
class Text;
}  // namespace engine

namespace game
{

class GemCount;
class RewardDiamondsController;

class SettingsController : public engine::Component
{
public:
    bool Sound = true;  // the toggle's state
    engine::Handle<engine::Image> SoundButtonGraphic;
    engine::Handle<engine::Text> localizedText;
    const char* on = "button_sound_on";
    const char* off = "button_sound_off";
    engine::Handle<GemCount> gemCount;
    // The paid like's, over this screen; none in a scene without the daily
    // reward's shower to copy: the like then pays at once.
    engine::Handle<RewardDiamondsController> likeShower;

    void SoundToggle(bool toggle);
    // The toggle button's click: the other state.
    void FlipSound() { SoundToggle(!Sound); }
    void RateGameButton();
    void LikeButton();
    void OpenFacebook();

    void Start() override;

private:
    void ShowSoundState();
};

}  // namespace game
