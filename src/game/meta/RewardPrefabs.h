#pragma once
// The daily reward's objects on the main menu: the countdown tag under the
// reward button "RewardButton" and its "Shake", the clock-set-back notice
// "RewardNoticePanel" with its "ImSorryButton", the dark "RewardBlackOut",
// the gain text "RewardGainText" and the shower "RewardDiamonds" of 30
// diamond images flying to the diamond counter. Wires the menu's reward
// click and the game manager's first-run reward.
namespace engine
{
class GameObject;
}

namespace game
{

class DailyRewardController;
class GemCount;
class MainMenuController;

DailyRewardController* BuildDailyReward(engine::GameObject& mainMenu, MainMenuController& menu,
                                        GemCount* gems);

}  // namespace game
