#pragma once
// The menu's like button: the first press opens the maker's page and pays
// 50 diamonds; from then on the menu shows the share button instead.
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

class FacebookLikeShare : public engine::Component
{
public:
    static constexpr int LikeReward = 50;
    engine::Handle<GemCount> gemCount;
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

    // Pays the like reward into the player's and the saved balance.
    static void PayLikeReward(GemCount* gems);

    // The scene's like buttons, for the settings screen's like.
    static FacebookLikeShare* Instance() { return instance_.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<FacebookLikeShare> instance_;
};

}  // namespace game
