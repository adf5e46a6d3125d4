#pragma once
// The daily reward's objects on the main menu: the countdown tag under the
// reward button "RewardButton" and its "Shake", the clock-set-back notice
// "RewardNoticePanel" with its "ImSorryButton", the dark "RewardBlackOut",
// the gain text "RewardGainText" and the shower "RewardDiamonds" of 30
// diamond images flying to the diamond counter. Wires the menu's reward
// click and the game manager's first-run reward.
#include <string>

#include "engine/core/Math.h"

namespace engine
{
class GameObject;
}

namespace game
{

class DailyRewardController;
class GemCount;
class MainMenuController;
class RewardDiamondsController;

// Another diamond shower like the daily reward's, over `panel`: its cover
// "<prefix>BlackOut", its gain text "<prefix>GainText" and its images
// "<prefix>Diamond", which burst from `origin` (placed from `anchor` of the
// panel, as a button is) and fly to the counter `wiredLike` flies to.
RewardDiamondsController& BuildDiamondShower(engine::GameObject& panel, const std::string& prefix,
                                             engine::Vector2 anchor, engine::Vector2 origin,
                                             const RewardDiamondsController& wiredLike);

DailyRewardController* BuildDailyReward(engine::GameObject& mainMenu, MainMenuController& menu,
                                        GemCount* gems);

}  // namespace game
