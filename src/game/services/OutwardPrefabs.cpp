/*
 * Builds the controls for settings, rating, liking and sharing onto screens that already exist,
 * and wires their taps to the components behind them. BuildOutwardServices is the entry: it stops
 * if the canvas, GUI controller or main menu is missing, while a missing settings or rate panel
 * only skips that part. The daily reward's shower is looked up once and passed on to both like
 * buttons, whose own showers are built from it. Callbacks hold raw pointers to objects and
 * components, so those must live as long as the buttons do.
 */
#include "game/services/OutwardPrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/meta/DailyRewardController.h"
#include "game/meta/RewardDiamondsController.h"
#include "game/meta/RewardPrefabs.h"
#include "game/scene/SceneWiring.h"
#include "game/services/FacebookLikeShare.h"
#include "game/services/LanguagePrefabs.h"
#include "game/services/PlayTimeTracker.h"
#include "game/services/RateThisGame.h"
#include "game/services/ServiceClients.h"
#include "game/services/ServicesBootstrap.h"
#include "game/services/SettingsController.h"
#include "game/services/SocialLinks.h"
#include "game/ui/BackKey.h"
#include "game/ui/GUIController.h"
#include "game/ui/GemCount.h"
#include "game/ui/UiKit.h"
#include "platform/host/IHostClient.h"

namespace game
{
namespace
{
using engine::GameObject;
using engine::Vector2;
using Kit = UiKit;

std::string T(const char* term)
{
    return engine::Localization::Get(term);
}

// Looks at direct children only and returns the first with that name, or null, so callers check
// the result before using it.
GameObject* Child(GameObject& parent, const std::string& name)
{
    for (engine::Transform* child : parent.transform().children())
        if (child->gameObject().name() == name)
            return &child->gameObject();
    return nullptr;
}

// The daily reward's shower, whose counter a paid like's shower flies to.
const RewardDiamondsController* DailyShower(const OutwardScreens& s)
{
    // A missing manager or daily controller ends as a null shower, and the like buttons then go
    // without a burst.
    const DailyRewardController* daily =
        s.manager ? s.manager->dailyRewardController.Get() : nullptr;
    const RewardDiamondsController* shower =
        daily ? daily->RewardDiamondsController.Get() : nullptr;
    return WIRING_NEED(shower) ? shower : nullptr;
}

void BuildSettingsControls(const OutwardScreens& s, const RewardDiamondsController* daily)
{
    GameObject* card = Child(*s.settings, "Card");
    if (!WIRING_NEED(card))
        return;
    Kit::Place(*card, UiKit::Centre, {0.0f, -60.0f}, {620.0f, 860.0f});
    // The panel's placeholder text gives way to the controls.
    GameObject* body = Child(*card, "Body");
    if (WIRING_NEED(body))
        body->SetActive(false);
    auto& controller = s.settings->AddComponent<SettingsController>();
    controller.gemCount = s.gems;
    WIRING_NEED(controller.gemCount);
    // The buttons' callbacks keep this pointer, so the component is added before any button is
    // made.
    SettingsController* c = &controller;
    engine::Button& sound = Kit::Button(*card, "SoundToggle", controller.on, UiKit::Centre,
                                        {0.0f, 190.0f}, {150.0f, 150.0f}, [c] { c->FlipSound(); });
    controller.SoundButtonGraphic = sound.gameObject().GetComponent<engine::Image>();
    WIRING_NEED(controller.SoundButtonGraphic);
    engine::Text& label = Kit::Label(*card, "SoundLabel", T("Settings/SoundOn"), 34, Kit::Ink);
    Kit::Place(label.gameObject(), UiKit::Centre, {0.0f, 80.0f}, {500.0f, 50.0f});
    controller.localizedText = &label;
    Kit::Pill(*card, "SettingsRateButton", "button_pill_teal", T("Settings/Rate"), {0.0f, -50.0f},
              UiKit::PillSize, [c] { c->RateGameButton(); });
    constexpr Vector2 likeAt{0.0f, -190.0f};
    Kit::Pill(*card, "SettingsLikeButton", "button_pill_orange", T("Settings/Like"), likeAt,
              UiKit::PillSize, [c] { c->LikeButton(); });
    // Over the whole screen, bursting from the like button (on the card).
    const Vector2 cardAt = card->GetComponent<engine::RectTransform>()->anchoredPosition();
    // likeAt is relative to the card while the shower hangs from the settings screen, so the two
    // offsets are added: (0, -60) + (0, -190) = (0, -250).
    if (daily)
        controller.likeShower =
            &BuildDiamondShower(*s.settings, "Like", UiKit::Centre, cardAt + likeAt, *daily);
    // Comes last because its list is moved over the card's other controls; a control added
    // afterwards would be drawn above the open list.
    BuildLanguagePicker(*card, -330.0f);
}

RateThisGame& BuildRatePrompt(const OutwardScreens& s)
{
    auto& rate = s.canvas->AddComponent<RateThisGame>();
    RateThisGame* r = &rate;
    // Copied out of s because the listeners run after this call has returned, when s may no longer
    // exist.
    GUIController* gui = s.gui;
    GameObject* panel = s.ratePanel;
    GameObject* menu = s.mainMenu;
    rate.ShowPopUp.AddListener([gui, panel] { gui->TriggerTransition(panel); });
    // A run end that does not ask goes to the menu on its own way.
    rate.GoToMenu.AddListener(
        [gui, panel, menu]
        {
            // Moves on only while the prompt is the panel showing; without this test such a run
            // end would start a second transition to the menu.
            if (gui->currentActivePanel == panel)
                gui->TriggerTransition(menu);
        });
    // The manager asks through its own event; without a manager the buttons are still built, but
    // nothing here triggers the prompt.
    if (WIRING_NEED(s.manager))
        s.manager->TryShowRateThisGame.AddListener([r] { r->TryToShowPopUp(); });
    GameObject* card = Child(*panel, "Card");
    if (WIRING_NEED(card))
    {
        Kit::Place(*card, UiKit::Centre, {0.0f, -40.0f}, {620.0f, 640.0f});
        GameObject* body = Child(*card, "Body");
        if (WIRING_NEED(body))
            Kit::Place(*body, UiKit::Centre, {0.0f, 110.0f}, {520.0f, 160.0f});
        Kit::Pill(*card, "RateYesButton", "button_pill_orange", T("RateGame/Rate"), {0.0f, -70.0f},
                  UiKit::PillSize, [r] { r->RateThisGamePopupClicked(); });
        Kit::Pill(*card, "RateLaterButton", "button_pill_teal", T("RateGame/Later"),
                  {0.0f, -210.0f}, UiKit::PillSize, [r] { r->RateThisGamePopupLater(); });
    }
    return rate;
}

// The desktop's share sheet: the text to share and a button that copies it.
GameObject& BuildSharePanel(const OutwardScreens& s)
{
    GameObject& panel = Kit::Node("ShareSheet", *s.canvas);
    Kit::Fill(panel);
    Kit::Backdrop(Kit::Flat(panel, "Dim", UiKit::Dim).gameObject());
    GameObject& card =
        Kit::Card(panel, "Card", {0.0f, -40.0f}, {620.0f, 600.0f}, T(SocialLinks::ShareTitleTerm));
    // The title says what is shared (on a phone's sheet it is the subject
    // too); the card shows the link that is copied.
    engine::Text& body = Kit::Label(card, "ShareText", SocialLinks::GamePageUrl, 34, Kit::Ink);
    Kit::Place(body.gameObject(), UiKit::Centre, {0.0f, 90.0f}, {540.0f, 150.0f});
    engine::Text& copied = Kit::Label(card, "ShareCopied", "", 28, Kit::Ink);
    Kit::Place(copied.gameObject(), UiKit::Centre, {0.0f, 10.0f}, {540.0f, 40.0f});
    engine::Text* copiedText = &copied;
    const std::string url = SocialLinks::GamePageUrl;
    Kit::Pill(card, "ShareCopyButton", "button_pill_orange", T("Share/Copy"), {0.0f, -80.0f},
              UiKit::PillSize,
              [copiedText, url]
              {
                  // Read at the tap, not when the sheet is built, so a host client set or replaced
                  // later is the one used; with none, the copy-failed text is shown.
                  platform::IHostClient* host = ServiceClients::host;
                  const bool ok = host && host->CopyText(url);
                  copiedText->SetText(T(ok ? "Share/Copied" : "Share/CopyFailed"));
              });
    GameObject* p = &panel;
    engine::Button& close =
        Kit::Pill(card, "ShareCloseButton", "button_pill_teal", T("Share/Close"), {0.0f, -210.0f},
                  UiKit::PillSize,
                  [p, copiedText]
                  {
                      copiedText->SetText("");  // a sheet opened again starts afresh
                      p->SetActive(false);
                  });
    // Hands the close button to the back key component, which must already be on the canvas;
    // without it the sheet still closes by its own button.
    BackKey* back = s.canvas->GetComponent<BackKey>();
    if (WIRING_NEED(back))
        back->sheetCloseButton = &close;
    // Starts hidden; the ShowSharePanel listener added in BuildLikeShare opens it.
    panel.SetActive(false);
    return panel;
}

void BuildLikeShare(const OutwardScreens& s, GameObject& sharePanel,
                    const RewardDiamondsController* daily)
{
    auto& like = s.mainMenu->AddComponent<FacebookLikeShare>();
    like.gemCount = s.gems;
    like.facebookLikeButton = Child(*s.mainMenu, "LikeButton");
    if (like.facebookLikeButton && daily)
    {
        // The burst takes the button's own anchor and offset, which fit because the button and the
        // shower both sit directly on the main menu.
        const auto* at = like.facebookLikeButton->GetComponent<engine::RectTransform>();
        like.likeShower = &BuildDiamondShower(*s.mainMenu, "Like", at->anchorMin(),
                                              at->anchoredPosition(), *daily);
    }
    like.shareButton = Child(*s.mainMenu, "ShareButton");
    WIRING_NEED(like.gemCount);
    WIRING_NEED(like.facebookLikeButton);
    WIRING_NEED(like.shareButton);
    GameObject* panel = &sharePanel;
    like.ShowSharePanel.AddListener([panel] { panel->SetActive(true); });
    like.SetButtonState();
}
}  // namespace

void BuildOutwardServices(const OutwardScreens& s)
{
    bool screens = WIRING_NEED(s.canvas);
    // The check stands left of && so it runs even when an earlier one failed; with screens first,
    // it would be skipped.
    screens = WIRING_NEED(s.gui) && screens;
    screens = WIRING_NEED(s.mainMenu) && screens;
    if (!screens)
        return;
    const RewardDiamondsController* daily = DailyShower(s);
    if (WIRING_NEED(s.settings))
        BuildSettingsControls(s, daily);
    if (WIRING_NEED(s.ratePanel))
        BuildRatePrompt(s);
    // The share sheet is built as the argument, before BuildLikeShare runs, because the share
    // listener keeps a pointer to it.
    BuildLikeShare(s, BuildSharePanel(s), daily);
    s.canvas->AddComponent<PlayTimeTracker>();
    s.canvas->AddComponent<ServicesBootstrap>();
}

}  // namespace game
