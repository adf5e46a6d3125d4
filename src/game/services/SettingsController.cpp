/*
 * Keeps one sound flag in step with the saved setting, the button's picture and label, and the
 * mixer. Start copies the saved value in; later changes go through SoundToggle, which writes it
 * back. The store and social page buttons hand their addresses to SocialLinks.
 */
#include "game/services/SettingsController.h"

#include "engine/core/Check.h"
#include "engine/i18n/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/MainMixerController.h"
#include "game/core/SharedData.h"
#include "game/meta/RewardDiamondsController.h"
#include "game/services/FacebookLikeShare.h"
#include "game/services/SocialLinks.h"
#include "game/ui/GemCount.h"

namespace game
{

void SettingsController::Start()
{
    // Only the display follows the saved value here; the mixer is not touched until the player
    // toggles.
    Sound = SharedData::Sound();
    ShowSoundState();
}

void SettingsController::ShowSoundState()
{
    if (ENGINE_CHECK(SoundButtonGraphic))
        SoundButtonGraphic->SetSprite(engine::SpriteLibrary::Instance().Get(Sound ? on : off));
    if (ENGINE_CHECK(localizedText))
        localizedText->SetText(
            engine::Localization::Get(Sound ? "Settings/SoundOn" : "Settings/SoundOff"));
}

// Takes the wanted state, not a flip: with Sound true, FlipSound passes false, which is saved,
// shown as off and muted.
void SettingsController::SoundToggle(bool toggle)
{
    Sound = toggle;
    SharedData::SetSound(toggle);
    ShowSoundState();
    if (toggle)
        MainMixerController::UnMute();
    else
        MainMixerController::Mute();
}

void SettingsController::RateGameButton()
{
    SocialLinks::OpenOwn(SocialLinks::StoreUrl());
}

void SettingsController::LikeButton()
{
    if (engine::PlayerPrefs::GetInt(SharedData::FACEBOOK_PAGE_VISITED, 0) == 0)
    {
        // Stored before paying, so another tap finds 1 and skips the reward.
        engine::PlayerPrefs::SetInt(SharedData::FACEBOOK_PAGE_VISITED, 1);
        FacebookLikeShare::PayLikeReward(gemCount.Get(), likeShower.Get());
        if (FacebookLikeShare* menu = FacebookLikeShare::Instance())
            menu->SetButtonState();
    }
    OpenFacebook();
}

void SettingsController::OpenFacebook()
{
    SocialLinks::OpenFacebook();
}

}  // namespace game
