/*
 * Runs the like and share buttons around one saved flag, FACEBOOK_PAGE_VISITED. The first like
 * press sets the flag, opens the page and pays the reward; the flag then swaps the buttons and
 * lets the share button work. The payout itself is static and uses only what it is passed, so it
 * can run without an instance of this component.
 */
#include "game/services/FacebookLikeShare.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/core/SharedData.h"
#include "game/meta/RewardDiamondsController.h"
#include "game/services/ServiceClients.h"
#include "game/services/SocialLinks.h"
#include "game/ui/GemCount.h"
#include "platform/host/IHostClient.h"

namespace game
{

void FacebookLikeShare::Awake()
{
    instance_ = this;
}

void FacebookLikeShare::Start()
{
    SetButtonState();
}

void FacebookLikeShare::OnDestroy()
{
    // Clears the handle only if it still points here, so an instance that woke later stays
    // registered when this one goes.
    if (instance_ == this)
        instance_ = nullptr;
}

void FacebookLikeShare::SetButtonState()
{
    const bool visited = engine::PlayerPrefs::GetInt(SharedData::FACEBOOK_PAGE_VISITED, 0) != 0;
    if (ENGINE_CHECK(shareButton))
        shareButton->SetActive(visited);
    if (ENGINE_CHECK(facebookLikeButton))
        facebookLikeButton->SetActive(!visited);
}

void FacebookLikeShare::OnLikeButtonClick()
{
    if (engine::PlayerPrefs::GetInt(SharedData::FACEBOOK_PAGE_VISITED, 0) == 0)
    {
        // The flag is stored before the page opens and the reward is paid, so a repeated press
        // finds it set and pays nothing.
        engine::PlayerPrefs::SetInt(SharedData::FACEBOOK_PAGE_VISITED, 1);
        OpenFacebook();
        GiveRewardForFacebookLike();
    }
    SetButtonState();
}

void FacebookLikeShare::OnShareButtonClick()
{
    if (engine::PlayerPrefs::GetInt(SharedData::FACEBOOK_PAGE_VISITED, 0) == 1)
        Share();
}

void FacebookLikeShare::OpenFacebook()
{
    SocialLinks::OpenFacebook();
}

void FacebookLikeShare::GiveRewardForFacebookLike()
{
    PayLikeReward(gemCount.Get(), likeShower.Get());
}

void FacebookLikeShare::PayLikeReward(GemCount* gems, RewardDiamondsController* shower)
{
    // A shower that is missing, inactive or already running is passed over, and the reward goes
    // straight into the balance below.
    if (shower && shower->gameObject().activeInHierarchy() && !shower->showerRunning())
    {
        shower->TriggerDiamonds(LikeReward);
        // The shower credits the diamonds itself; going on would pay the 50 twice.
        return;
    }
    if (Player* player = GameManager::Player())
    {
        // The player's count is raised and then saved as the new total, so both agree: 30 becomes
        // 80.
        player->IncrementDiamondsAmount(LikeReward);
        SharedData::SetDiamonds(player->Diamonds());
    }
    else
    {
        SharedData::SetDiamonds(SharedData::Diamonds() + LikeReward);
    }
    if (ENGINE_CHECK(gems))
        gems->UpdateGemCounter();
}

void FacebookLikeShare::Share()
{
    platform::ShareRequest request;
    request.subject = engine::Localization::Get(SocialLinks::ShareSubjectTerm);
    request.title = engine::Localization::Get(SocialLinks::ShareTitleTerm);
    request.text = SocialLinks::GamePageUrl;
    platform::IHostClient* host = ServiceClients::host;
    // The game's own panel is the fallback both when there is no host and when the host's Share
    // returns false.
    if (!host || !host->Share(request))
        ShowSharePanel.Invoke();
}

}  // namespace game
