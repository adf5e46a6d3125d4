#pragma once
// The menu's like button: the first press opens the maker's page and pays
// 50 diamonds, shown as the daily reward shows its own (a dark cover, "+50"
// and a shower of diamonds to the counter, credited as they land); from
// then on the menu shows the share button instead.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine
{
class GameObject;
}

namespace game
{

class GemCount;
class RewardDiamondsController;

class FacebookLikeShare : public engine::Component
{
public:
    static constexpr int LikeReward = 50;
    engine::Handle<GemCount> gemCount;
    engine::Handle<RewardDiamondsController> likeShower;  // from the like button
    engine::Handle<engine::GameObject> facebookLikeButton;
    engine::Handle<engine::GameObject> shareButton;
    // The host has no share sheet of its own: the game shows its panel.
    engine::Event<> ShowSharePanel;

    void OnLikeButtonClick();
    void OnShareButtonClick();
    void OpenFacebook();
    void GiveRewardForFacebookLike();
    void Share();
    void SetButtonState();

    // Pays the like reward through `shower`, which credits it as its
    // diamonds land (and saves what is still to come, so a closed game pays
    // it at its next start); without one, into the balance at once.
    static void PayLikeReward(GemCount* gems, RewardDiamondsController* shower);

    // The scene's like buttons, for the settings screen's like.
    static FacebookLikeShare* Instance() { return instance_.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<FacebookLikeShare> instance_;
};

}  // namespace game
