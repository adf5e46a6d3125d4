/*
 * Builds the daily reward's objects in code and wires them to the menu. BuildDailyReward starts
 * from the menu's existing "RewardButton", puts the controller on it, then adds the tag, the
 * shower and the notice, storing in the controller what it drives, and connects the click and the
 * game manager last. BuildDiamondShower makes the same layer over another panel but copies its
 * target from a shower that is already wired, so that one has to be built first. The notice,
 * cover, gain text and images are built switched off.
 */
#include "game/meta/RewardPrefabs.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/meta/DailyRewardController.h"
#include "game/meta/RewardDiamondsController.h"
#include "game/scene/SceneWiring.h"
#include "game/ui/GemCount.h"
#include "game/ui/MainMenuController.h"
#include "game/ui/PanelAnimators.h"
#include "game/ui/UiKit.h"

namespace game
{
namespace
{
using engine::GameObject;
using engine::Vector2;
using Kit = UiKit;

constexpr int kShowerImages = 30;  // one landing pays each of the 15 slots
// Kept free at each end of the tag and so taken twice from the text's width: a tag 150 wide leaves
// 122 for the letters.
constexpr float kTagEndInset = 14.0f;

// The button's pressed look and wiggles, and a "Shake" of its own: a wobble
// with a little swell, so a due reward catches the eye.
std::shared_ptr<engine::AnimatorController> RewardButtonFeel()
{
    // Built on the first call and kept for the life of the program, so a menu built again gets the
    // same controller and the trigger, layer and states below are added once.
    static std::shared_ptr<engine::AnimatorController> controller;
    if (controller)
        return controller;
    auto c = PanelAnimators::ButtonFeel();
    c->AddTrigger("Shake");
    // Read before AddLayer: the count of layers so far is the index the new one gets. With two
    // layers present the states below go to layer 2; read afterwards, the index would be one too
    // high.
    const int layer = c->layerCount();
    c->AddLayer("Shake");
    engine::AnimatorState& still = c->AddState("Still", nullptr, layer);
    // The clip lasts as long as its last key, 0.8 s. The swings shrink from 14 to 3 and end on 0,
    // so the button comes to rest upright.
    auto clip = std::make_shared<engine::AnimationClip>("Shake", 0.8f);
    clip->AddTrack(
        "", engine::AnimatedProperty::RotationZ,
        engine::AnimationCurve(
            {{0, 0}, {0.1f, 14}, {0.22f, -12}, {0.36f, 9}, {0.5f, -6}, {0.64f, 3}, {0.8f, 0}}));
    engine::AnimatorState& shake = c->AddState("Shake", clip, layer);
    still.AddTransition(shake).AddCondition(engine::AnimatorConditionMode::If, 0, "Shake");
    // No trigger is needed for the way back: exit time 1.0 lets the whole clip play once before
    // the layer returns to "Still".
    shake.AddTransition(still).SetExitTime(1.0f);
    controller = c;
    return controller;
}

void BuildTag(GameObject& button, DailyRewardController& reward)
{
    engine::Image& tag = Kit::Sprite(button, "RewardTag", "diamond_counter_background");
    // The plate is a child of the button and takes no raycasts, so it does not catch taps meant
    // for what lies under it.
    tag.SetRaycastTarget(false);
    reward.buttonTag =
        &Kit::Place(tag.gameObject(), {0.5f, 0.0f}, {0.0f, -4.0f}, {reward.TagWidth, 42.0f});
    engine::Text& text = Kit::Label(tag.gameObject(), "RewardText", "", 26, engine::Color::white());
    // The plate's round ends hold no letters: the text keeps to its middle,
    // however wide the tag is made.
    Kit::Fill(text.gameObject()).SetSizeDelta({-2.0f * kTagEndInset, 0.0f});
    // A longer word ("Disponible !") or the raw time of a clock set back
    // steps its size down rather than run over the plate.
    text.SetBestFit(true);
    // The same size the label is made with, so a short text keeps its full size and best fit can
    // only shrink it, down to 16.
    text.SetMaxSize(26);
    text.SetMinSize(16);
    reward.buttonText = &text;
}

GameObject& BuildNotice(GameObject& mainMenu, DailyRewardController& reward)
{
    GameObject& notice = Kit::Node("RewardNoticePanel", mainMenu);
    Kit::Fill(notice);
    Kit::Backdrop(Kit::Flat(notice, "Dim", {0.08f, 0.05f, 0.12f, 0.62f}).gameObject());
    // Between the score and the reward button, which is raised over the dim
    // to show its time.
    GameObject& card = Kit::Card(notice, "Card", {0.0f, 70.0f}, {620.0f, 520.0f},
                                 engine::Localization::Get("Reward/ClockTitle"));
    engine::Text& body = Kit::Label(card, "Body", engine::Localization::Get("Reward/ClockChanged"),
                                    32, Kit::Ink, engine::TextAnchor::MiddleCenter, false);
    Kit::Place(body.gameObject(), UiKit::Centre, {0.0f, 30.0f}, {520.0f, 200.0f});
    // The press handler keeps this plain pointer, so the controller must live as long as the
    // notice. Both hang under the same main menu.
    DailyRewardController* controller = &reward;
    Kit::Pill(card, "ImSorryButton", "button_pill_teal",
              engine::Localization::Get("Reward/ImSorry"), {0.0f, -170.0f}, {460.0f, 116.0f},
              [controller] { controller->ImSorry(); });
    notice.SetActive(false);
    return notice;
}

GameObject& BuildShower(GameObject& layer, const std::string& prefix, Vector2 anchor,
                        Vector2 origin)
{
    // The node sits at the point the images burst from, and the images are stacked at its centre,
    // so moving the start means moving this node alone.
    GameObject& shower = Kit::Node(prefix + "Diamonds", layer);
    Kit::Place(shower, anchor, origin, {10.0f, 10.0f});
    for (int i = 0; i < kShowerImages; ++i)
    {
        // The images share one name, so a lookup by name can't tell them apart; their order under
        // the node can.
        engine::Image& image = Kit::Sprite(shower, prefix + "Diamond", "icon_diamond");
        image.SetRaycastTarget(false);
        Kit::Place(image.gameObject(), UiKit::Centre, {0.0f, 0.0f}, {58.0f, 58.0f});
        // A canvas of its own with override sorting lets the image's drawing order be set apart
        // from its place in the panel. It starts at -100, behind canvases sorted higher.
        auto& canvas = image.gameObject().AddComponent<engine::Canvas>();
        canvas.SetOverrideSorting(true);
        canvas.SetSortingOrder(-100);
        image.gameObject().SetActive(false);
    }
    return shower;
}

void AddCoverAndGain(RewardDiamondsController& shower, GameObject& layer, const std::string& prefix)
{
    // The cover and the gain text are children of the layer, not of the shower's node. They
    // therefore fill or centre on the panel wherever the images start from.
    GameObject& blackOut =
        Kit::Flat(layer, prefix + "BlackOut", {0.0f, 0.0f, 0.0f, 0.6f}).gameObject();
    Kit::Backdrop(blackOut);
    blackOut.SetActive(false);
    shower.RewardBlackOut = &blackOut;
    engine::Text& gain = Kit::Label(layer, prefix + "GainText", "", 110, Kit::Cream);
    Kit::Place(gain.gameObject(), UiKit::Centre, {0.0f, 20.0f}, {600.0f, 150.0f});
    gain.gameObject().SetActive(false);
    shower.gainText = &gain;
}

// Where the images fly and whose counter swells as they land.
void WireToCounter(RewardDiamondsController& shower, GemCount* gems)
{
    // Without a counter the shower keeps both its fields as they were.
    if (!WIRING_NEED(gems))
        return;
    shower.GemShopAnim = gems->gemAnimator;
    WIRING_NEED(shower.GemShopAnim);
    // Found by path, so the counter's children must keep the names "Body" and "GemIcon"; if either
    // is missing, Target stays unset.
    engine::Transform* gemIcon = gems->transform().Find("Body/GemIcon");
    if (WIRING_NEED(gemIcon))
        shower.Target = &gemIcon->gameObject();
}
}  // namespace

namespace
{
// Dark cover, then the gain, then the images: each drawn over the last.
RewardDiamondsController& BuildLayer(GameObject& panel, const std::string& prefix, Vector2 anchor,
                                     Vector2 origin)
{
    // Stretched over the whole panel, so `anchor` and `origin` mean the same place on the layer as
    // they do on the panel.
    GameObject& layer = Kit::Node(prefix + "ShowerLayer", panel);
    Kit::Fill(layer);
    auto& shower =
        BuildShower(layer, prefix, anchor, origin).AddComponent<RewardDiamondsController>();
    AddCoverAndGain(shower, layer, prefix);
    // The cover and the gain go under the images.
    shower.RewardBlackOut->transform().SetSiblingIndex(0);
    // The layer's children were made in the order images, cover, gain. Moving the cover to 0 gives
    // cover, images, gain; moving the gain to 1 then gives cover, gain, images. The two calls
    // depend on this order.
    shower.gainText->transform().SetSiblingIndex(1);
    return shower;
}
}  // namespace

RewardDiamondsController& BuildDiamondShower(GameObject& panel, const std::string& prefix,
                                             Vector2 anchor, Vector2 origin,
                                             const RewardDiamondsController& wiredLike)
{
    RewardDiamondsController& shower = BuildLayer(panel, prefix, anchor, origin);
    // Copied once, at the time of the call: a target given to `wiredLike` later does not reach
    // this shower, and an unset one is copied as unset.
    shower.Target = wiredLike.Target;
    shower.GemShopAnim = wiredLike.GemShopAnim;
    return shower;
}

DailyRewardController* BuildDailyReward(GameObject& mainMenu, MainMenuController& menu,
                                        GemCount* gems)
{
    // Without the button nothing is built and the caller gets null. A missing animator or game
    // manager further down skips just its own wiring.
    engine::Transform* found = mainMenu.transform().Find("RewardButton");
    if (!WIRING_NEED(found))
        return nullptr;
    GameObject& button = found->gameObject();
    auto& reward = button.AddComponent<DailyRewardController>();
    reward.RewardButtonAnimator = button.GetComponent<engine::Animator>();
    if (WIRING_NEED(reward.RewardButtonAnimator))
        reward.RewardButtonAnimator->SetRuntimeAnimatorController(RewardButtonFeel());
    reward.RewardButtonImage = &button;
    BuildTag(button, reward);

    const auto* buttonRect = button.GetComponent<engine::RectTransform>();
    // The images start from the button's own place. The anchor is taken from anchorMin alone,
    // which fits a button whose two anchors coincide, not a stretched one.
    RewardDiamondsController& shower =
        BuildLayer(mainMenu, "Reward", buttonRect->anchorMin(), buttonRect->anchoredPosition());
    WireToCounter(shower, gems);
    reward.RewardDiamondsController = &shower;
    reward.CheaterDetected = &BuildNotice(mainMenu, reward);

    DailyRewardController* controller = &reward;
    // Each call adds another listener, so building twice on one menu would make a click call
    // GiveReward twice.
    menu.RewardClicked.AddListener([controller] { controller->GiveReward(); });
    auto* manager = engine::FindObjectOfType<GameManager>(true);
    if (WIRING_NEED(manager))
        manager->dailyRewardController = controller;
    return controller;
}

}  // namespace game
