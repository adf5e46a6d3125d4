/*
 * Builds the manager object with its components and a separate canvas holding the two landing
 * banners. BuildCore creates the objects in a fixed order, and FillTemplates makes both banners
 * and stores them in the templates container for later use. The banners share one animator
 * controller, whose tracks find the bonus text by its object name, so the hierarchy made by
 * MakeBanner and the clips made by MakeBannerController have to agree.
 */
#include "game/core/CorePrefabs.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLayer.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorStateTransition.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/core/SavedDataReload.h"
#include "game/core/SharedData.h"
#include "game/core/TemplatesContainer.h"
#include "game/gameplay/CatSkins.h"
#include "game/scene/SceneRefs.h"
#include "game/ui/BannersUnderPanels.h"

namespace game
{
namespace
{
using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Ease;
using engine::GameObject;

// Under the screens: a banner never covers the score or a panel's buttons.
constexpr int kBannersSortingOrder = -1;
// Serves both as the name of the banner's child and as the track path in the clips; if the two
// differed, the animation would miss the text.
constexpr const char* kBonusPath = "Bonus";
// In seconds; also the time of the fade's last key, so the banner reaches zero alpha exactly as
// the clip ends.
constexpr float kAppearLength = 1.4f;
// The bonus text under the perfect banner: the art's cream on its orange.
constexpr engine::Color kBonusColor{1.0f, 0.97f, 0.92f, 1.0f};
constexpr int kBonusFontSize = 64;

void AddAlpha(AnimationClip& clip, const std::string& path, const AnimationCurve& curve)
{
    clip.AddTrack(path, AnimatedProperty::Alpha, curve);
}

// Both anchors sit on the same point, so the size is absolute rather than relative to the parent,
// and the position is the offset of the node's centre from that point.
GameObject& UiNode(const std::string& name, GameObject& parent, engine::Vector2 anchor,
                   engine::Vector2 position, engine::Vector2 size)
{
    GameObject& o = GameObject::Create(name, &parent.transform());
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return o;
}

GameObject& MakeBanner(GameObject& canvas, const std::string& name, const std::string& sprite,
                       float anchorY, engine::Vector2 size,
                       const std::shared_ptr<engine::AnimatorController>& controller)
{
    GameObject& banner = UiNode(name, canvas, {0.5f, anchorY}, {}, size);
    auto& image = banner.AddComponent<engine::Image>();
    image.SetSprite(engine::SpriteLibrary::Instance().Get(sprite));
    // The banner and its text are display only and must not catch touches meant for what lies
    // beneath.
    image.SetRaycastTarget(false);
    // The first child carries the gain of a perfect landing ("+2").
    GameObject& bonus = UiNode(kBonusPath, banner, {0.5f, 0.0f}, {0.0f, -45.0f}, {300.0f, 90.0f});
    auto& text = bonus.AddComponent<engine::Text>();
    text.SetFontSize(kBonusFontSize);
    text.SetBold(true);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(kBonusColor);
    text.SetRaycastTarget(false);
    banner.AddComponent<engine::Animator>(controller);
    return banner;
}

void FillTemplates(TemplatesContainer& templates, GameObject& banners)
{
    templates.cats = CatSkins::Templates();
    // One controller serves both banners, so a change to its clips or timing affects the two
    // alike.
    auto controller = MakeBannerController();
    templates.perfectObject =
        &MakeBanner(banners, "PerfectBanner", "banner_perfect", 0.7f, {520.0f, 170.0f}, controller);
    templates.closeObject = &MakeBanner(banners, "CloseCallBanner", "banner_close_call", 0.62f,
                                        {600.0f, 170.0f}, controller);
}
}  // namespace

std::shared_ptr<engine::AnimatorController> MakeBannerController()
{
    auto c = std::make_shared<engine::AnimatorController>("Banner");
    c->AddTrigger("Appear");
    // Holds both the banner and its text at zero alpha. The text needs a track of its own, since
    // its alpha is animated separately from the banner's.
    auto hidden = std::make_shared<AnimationClip>("Hidden", 1.0f);
    AddAlpha(*hidden, "", AnimationCurve::Constant(0.0f));
    AddAlpha(*hidden, kBonusPath, AnimationCurve::Constant(0.0f));
    // Pops up with an overshoot, holds, then fades while drifting up a little.
    auto appear = std::make_shared<AnimationClip>("Appear", kAppearLength);
    // Grows from half size to full size in the first 0.3 seconds. Only the banner's root is
    // scaled; the bonus text follows as its child.
    const AnimationCurve pop({{0.0f, 0.5f, Ease::Back}, {0.3f, 1.0f}});
    appear->AddTrack("", AnimatedProperty::ScaleX, pop);
    appear->AddTrack("", AnimatedProperty::ScaleY, pop);
    // Fully visible from 0.12 to 1.05 seconds, then gone over the remaining 0.35.
    const AnimationCurve fade(
        {{0.0f, 0.0f}, {0.12f, 1.0f}, {1.05f, 1.0f, Ease::EaseIn}, {kAppearLength, 0.0f}});
    AddAlpha(*appear, "", fade);
    AddAlpha(*appear, kBonusPath, fade);
    auto& hiddenState = c->AddState("Hidden", hidden);
    auto& appearState = c->AddState("Appear", appear);
    // Keeps a banner invisible from its creation until the first trigger.
    c->layer(0).SetDefaultState(hiddenState);
    // Starting from any state lets the trigger work whether the banner is hidden or already
    // showing.
    auto& onAppear = c->AddAnyStateTransition(appearState);
    onAppear.AddCondition(engine::AnimatorConditionMode::If, 0.0f, "Appear");
    // A second perfect landing while the banner shows starts it again.
    onAppear.SetCanTransitionToSelf(true);
    // Exit time is a fraction of the clip, so 1.0 means after the full 1.4 seconds; with no
    // condition attached, the banner hides itself without another call.
    appearState.AddTransition(hiddenState).SetExitTime(1.0f);
    return c;
}

void BuildCore(SceneRefs& refs)
{
    GameObject& manager = GameObject::Create("GameManager");
    refs.managerObject = &manager;
    // SharedData first: its start-up creates the missing saved keys before
    // anything reads them. A new installation reads the defaults (the
    // tutorial pending, "cat_01" active) from the absent keys.
    manager.AddComponent<SharedData>();
    manager.AddComponent<Player>();
    manager.AddComponent<SavedDataReload>();
    auto& templates = manager.AddComponent<TemplatesContainer>();
    GameObject& banners = GameObject::Create("Banners");
    auto& canvas = banners.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(kBannersSortingOrder);
    banners.AddComponent<BannersUnderPanels>();
    FillTemplates(templates, banners);
    // Added after the others because its Awake looks up Player and TemplatesContainer on this same
    // object.
    manager.AddComponent<GameManager>();
}

}  // namespace game
