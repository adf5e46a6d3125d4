#pragma once
// The menu's like button: the first press opens the maker's page and pays
// 50 diamonds; from then on the menu shows the share button instead.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine
{
class GameObject;
}

namespace game
{

class GemCount;

class FacebookLikeShare : public engine::Component
{
public:
    static constexpr int LikeReward = 50;
    GemCount* gemCount = nullptr;
    engine::GameObject* facebookLikeButton = nullptr;
    engine::GameObject* shareButton = nullptr;
    // The host has no share sheet of its own: the game shows its panel.
    engine::Event<> ShowSharePanel;

    void OnLikeButtonClick();
    void OnShareButtonClick();
    void OpenFacebook();
    void GiveRewardForFacebookLike();
    void Share();
    void SetButtonState();

    // Pays the like reward into the player's and the saved balance.
    static void PayLikeReward(GemCount* gems);

    // The scene's like buttons, for the settings screen's like.
    static FacebookLikeShare* Instance() { return instance_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline FacebookLikeShare* instance_ = nullptr;
};

}  // namespace game
