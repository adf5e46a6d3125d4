/*
 * Builds the game scene's whole UI in code, and a small loading canvas for the startup scene.
 * BuildUi creates the panels one after another under one canvas and notes their pointers in a
 * Screens record, which later builders and the Wire functions read; a builder therefore has to run
 * after those whose pointers it uses. The wiring then joins button and controller events to
 * GUIController's panel transitions and to GameManager's pause and continue flow. Several handlers
 * test the game state at the moment of the tap, so a late or repeated tap does nothing.
 */
#include "game/ui/UiPrefabs.h"

#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/Localize.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RaycastBlocker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInputSystem.h"
#include "game/camera/CameraScript.h"
#include "game/core/GameManager.h"
#include "game/core/SharedData.h"
#include "game/core/SplashScreen.h"
#include "game/core/TemplatesContainer.h"
#include "game/core/VersionTextbox.h"
#include "game/gameplay/CatSkins.h"
#include "game/meta/RewardPrefabs.h"
#include "game/meta/ShopPanelScript.h"
#include "game/meta/SkinsPrefabs.h"
#include "game/scene/SceneRefs.h"
#include "game/scene/SceneWiring.h"
#include "game/services/AchievementsPrefabs.h"
#include "game/services/AdClientSetup.h"
#include "game/services/AdsController.h"
#include "game/services/ConsentGdpr.h"
#include "game/services/OutwardPrefabs.h"
#include "game/services/RateThisGame.h"
#include "game/ui/BackKey.h"
#include "game/ui/ButtonShake.h"
#include "game/ui/ContinueCountdownLabel.h"
#include "game/ui/GUIController.h"
#include "game/ui/GamePlayPanelController.h"
#include "game/ui/GemCount.h"
#include "game/ui/MainMenuController.h"
#include "game/ui/MenuReadySignal.h"
#include "game/ui/MenuSlideWithCamera.h"
#include "game/ui/PanelAnimators.h"
#include "game/ui/PauseButton.h"
#include "game/ui/PauseButtonVisibility.h"
#include "game/ui/PauseMenuBack.h"
#include "game/ui/PausePanelController.h"
#include "game/ui/PointsController.h"
#include "game/ui/ResumeCountdown.h"
#include "game/ui/RunEndToMenu.h"
#include "game/ui/SaveStatusNotice.h"
#include "game/ui/StarRotationController.h"
#include "game/ui/UiKit.h"
#include "game/ui/VideoUnavailableLabel.h"

namespace game
{
namespace
{
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Kit = UiKit;

// Shared by the preloading cover and the startup canvas, so both show the same background.
constexpr Color kNight{0.16f, 0.12f, 0.24f, 1.0f};

// The term is looked up once, while the panel is being built, and the result is stored as plain
// text.
std::string T(const char* term)
{
    return engine::Localization::Get(term);
}

// Everything the wiring needs, gathered while the objects are made.
struct Screens
{
    // These pointers do not own anything. A field stays null until its builder has run, and a
    // lambda that copies it too early keeps that null.
    GameObject* canvas = nullptr;
    GUIController* gui = nullptr;
    GameObject* mainMenu = nullptr;
    MainMenuController* menu = nullptr;
    GameObject* gameplay = nullptr;
    GamePlayPanelController* gameplayController = nullptr;
    GameObject* pause = nullptr;
    PausePanelController* pauseController = nullptr;
    GameObject* pauseMenuGroup = nullptr;
    GameObject* confirm = nullptr;
    GameObject* skins = nullptr;
    GameObject* shop = nullptr;
    GameObject* settings = nullptr;
    GameObject* consent = nullptr;
    ConsentGdpr* consentGdpr = nullptr;
    engine::Button* pauseButton = nullptr;
    engine::Button* quitButton = nullptr;
    engine::Button* resumeButton = nullptr;
    engine::Button* menuFadeButton = nullptr;
    engine::Button* noButton = nullptr;
    GameObject* continueVideo = nullptr;
    GameObject* continueGems = nullptr;
    GameObject* shopVideo = nullptr;
    GameObject* skinsVideo = nullptr;
    GameObject* backButton = nullptr;
    PointsController* points = nullptr;
    GemCount* gems = nullptr;
    GameObject* adsObject = nullptr;
};

// Keeps one controller for the last canvas size asked for, so panels on the same canvas share it.
// A different width or height builds a new one, which takes the cached one's place.
std::shared_ptr<engine::AnimatorController> PanelController(Vector2 canvasSize)
{
    static std::shared_ptr<engine::AnimatorController> controller;
    static Vector2 builtFor{};
    if (!controller || builtFor.x != canvasSize.x || builtFor.y != canvasSize.y)
    {
        // A tenth more than the canvas on both axes: a canvas of 1000 by 2000 gives 1100 by 2200.
        controller = PanelAnimators::Panel({canvasSize.x * 1.1f, canvasSize.y * 1.1f});
        builtFor = canvasSize;
    }
    return controller;
}

engine::Animator& AddAnimator(GameObject& o, std::shared_ptr<engine::AnimatorController> controller)
{
    auto& animator = o.AddComponent<engine::Animator>(std::move(controller));
    // Panels have to animate while game time stands still, as in a pause, so the animator does not
    // follow the time scale.
    animator.SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    return animator;
}

// Makes a panel that fills the canvas and has its own animator. Without a given controller it
// takes the shared one for the canvas size, so s.canvas must already hold a Canvas. The panel is
// returned switched on; builders of panels that start hidden switch it off as their last step.
GameObject& Panel(Screens& s, const char* name,
                  std::shared_ptr<engine::AnimatorController> controller = nullptr)
{
    GameObject& panel = Kit::Node(name, *s.canvas);
    Kit::Fill(panel);
    AddAnimator(panel, controller
                           ? std::move(controller)
                           : PanelController(s.canvas->GetComponent<engine::Canvas>()->size()));
    return panel;
}

void Dim(GameObject& parent)
{
    // Backdrop rather than Fill, so the veil also covers the area under notches. Callers add it
    // before the card, which makes the card the later sibling.
    Kit::Backdrop(Kit::Flat(parent, "Dim", UiKit::Dim).gameObject());
}

engine::Text& Body(GameObject& parent, const std::string& text, Vector2 position, Vector2 size,
                   int fontSize = 34)
{
    // Regular weight, unlike Label's bold default. The position is that of the text box's centre,
    // measured from the parent's centre.
    engine::Text& t = Kit::Label(parent, "Body", text, fontSize, Kit::Ink,
                                 engine::TextAnchor::MiddleCenter, false);
    Kit::Place(t.gameObject(), UiKit::Centre, position, size);
    return t;
}

// ---- the main menu ----------------------------------------------------------

void Title(GameObject& parent, float y)
{
    // The shade is made before the title and sits 4 to the right and 6 below it. With y at -445
    // the shade is at -451 and the three stars are at -385, -405 and -515.
    engine::Text& shadow = Kit::Label(parent, "TitleShade", "tailhop", 132, Kit::Shadow);
    Kit::Place(shadow.gameObject(), UiKit::Top, {4.0f, y - 6.0f}, {680.0f, 170.0f});
    engine::Text& title = Kit::Label(parent, "Title", "tailhop", 132, Kit::Cream);
    Kit::Place(title.gameObject(), UiKit::Top, {0.0f, y}, {680.0f, 170.0f});
    const Vector2 stars[3] = {{-250.0f, y + 60.0f}, {262.0f, y + 40.0f}, {210.0f, y - 70.0f}};
    const float sizes[3] = {54.0f, 44.0f, 30.0f};
    for (int i = 0; i < 3; ++i)
    {
        engine::Image& star = Kit::Sprite(parent, "Star" + std::to_string(i + 1), "star");
        star.SetRaycastTarget(false);
        Kit::Place(star.gameObject(), UiKit::Top, stars[i], {sizes[i], sizes[i]});
        star.gameObject().AddComponent<StarRotationController>();
    }
}

void BuildMainMenu(Screens& s)
{
    // The menu comes back in step with the camera's pan from a run (the
    // course rides one view to its right, never under its buttons).
    const Vector2 size = s.canvas->GetComponent<engine::Canvas>()->size();
    // This panel has its own controller: its width is the plain canvas width, without the extra
    // tenth of the shared one, and its time is the camera's pan time. Changing either alone would
    // put the menu out of step with the camera.
    GameObject& panel =
        Panel(s, GUIController::MainMenuPanelName,
              PanelAnimators::MenuPanel({size.x, size.y * 1.1f}, CameraScript::RunPanSeconds));
    panel.AddComponent<MenuSlideWithCamera>().animator = panel.GetComponent<engine::Animator>();
    s.mainMenu = &panel;
    s.menu = &panel.AddComponent<MainMenuController>();
    // Handlers copy the pointer they need instead of referring to the Screens record, because that
    // record is a local of BuildUi and is gone by the time a button is tapped.
    MainMenuController* menu = s.menu;
    Title(panel, -445.0f);

    engine::Button& play = Kit::Button(panel, "PlayButton", "button_play", UiKit::Centre,
                                       {0.0f, -75.0f}, {260.0f, 260.0f}, [menu] { menu->Play(); });
    engine::Image& shine = Kit::Sprite(play.gameObject(), "Shine", "shine");
    shine.SetRaycastTarget(false);
    // Fully transparent at the start, so the shine is not seen until its alpha is raised.
    shine.SetColor({1, 1, 1, 0});
    Kit::Place(shine.gameObject(), UiKit::Centre, {-90.0f, 0.0f}, {50.0f, 200.0f});
    auto& playShake = play.gameObject().AddComponent<ButtonShake>();
    playShake.Motion = ButtonShake::MotionType::Shine;
    playShake.DeltaTime = 2.5f;

    // One table row for each round button. The member function pointer lets a single loop build
    // buttons that call different methods of the menu controller.
    struct Round
    {
        const char* name;
        const char* sprite;
        void (MainMenuController::*click)();
    };
    const Round middle[3] = {{"SkinsButton", "button_skins_face", &MainMenuController::Skins},
                             {"RewardButton", "button_daily_reward", &MainMenuController::Reward},
                             {"SettingsButton", "button_settings", &MainMenuController::Settings}};
    for (int i = 0; i < 3; ++i)
    {
        // The lambda takes a copy of the pointer, since the table is a local and ends with this
        // function.
        auto click = middle[i].click;
        // The index 0, 1, 2 gives x of -190, 0 and 190; at a width of 146 that leaves 44 between
        // neighbours.
        engine::Button& b = Kit::Button(panel, middle[i].name, middle[i].sprite, UiKit::Centre,
                                        {(i - 1) * 190.0f, -320.0f}, {146.0f, 146.0f},
                                        [menu, click] { (menu->*click)(); });
        if (i == 0)
        {
            // The active cat's picture, put there by the cat when it changes skin.
            engine::Image& character =
                Kit::Sprite(b.gameObject(), "CharacterOnButton",
                            std::string(SharedData::DefaultCharacter) + "_preview");
            character.SetRaycastTarget(false);
            character.SetPreserveAspect(true);
            Kit::Place(character.gameObject(), UiKit::Centre, {0.0f, -4.0f}, {118.0f, 118.0f});
            menu->CharacterOnButton = &character;
        }
    }
    const Round bottom[4] = {
        {"AchievementsButton", "button_achievements", &MainMenuController::Achievements},
        {"LeaderboardsButton", "button_leaderboard", &MainMenuController::Leaderboards},
        {"LikeButton", "button_like", &MainMenuController::Like},
        {"ShareButton", "button_share", &MainMenuController::Share}};
    // Four buttons share three places: the index 0, 1, 2, 3 gives x of -150, 0, 150 and 150.
    for (int i = 0; i < 4; ++i)
    {
        auto click = bottom[i].click;
        // The share button takes the like button's place once the page was liked.
        const float x = (i < 3 ? i - 1 : 1) * 150.0f;
        Kit::Button(panel, bottom[i].name, bottom[i].sprite, UiKit::Bottom, {x, 150.0f},
                    {112.0f, 112.0f}, [menu, click] { (menu->*click)(); });
    }
    engine::Text& version = Kit::Label(panel, "VersionText", "", 24, {1, 1, 1, 0.6f});
    Kit::Place(version.gameObject(), UiKit::Bottom, {0.0f, 48.0f}, {400.0f, 36.0f});
    version.gameObject().AddComponent<VersionTextbox>();
    SaveStatusNotice::AddTo(panel);
}

// ---- the gameplay panel and the continue offer ---------------------------------

void BuildContinueOffer(Screens& s, GameObject& panel)
{
    GameObject& offer = Kit::Node("ContinuePopUp", panel);
    Kit::Fill(offer);
    Dim(offer);
    // BuildGameplay has to set the controller before it calls this function, since the controller
    // is used here and copied into the handlers below.
    GamePlayPanelController* controller = s.gameplayController;
    controller->ContinuePopUpPanel = &offer;

    // One offer button shows at a time (the video, or the diamonds when there
    // is none), so the card holds one slot and the decline right under it.
    GameObject& card =
        Kit::Card(offer, "Card", {0.0f, -50.0f}, {600.0f, 560.0f}, T("Continue/Title"));
    GameObject& timer = Kit::Sprite(card, "Timer", "progress_bar_back").gameObject();
    Kit::Place(timer, UiKit::Top, {0.0f, -160.0f}, {440.0f, 30.0f});
    engine::Image& fill = Kit::Sprite(timer, "TimerFill", "progress_bar_fill");
    engine::RectTransform& fillRect = Kit::Fill(fill.gameObject());
    // With the pivot on the left edge, scaling the bar in x shrinks it towards its left end
    // instead of its middle.
    fillRect.SetPivot({0.0f, 0.5f});
    engine::Text& seconds = Kit::Label(card, "CountdownLabel", "5", 40, Kit::Ink);
    Kit::Place(seconds.gameObject(), UiKit::Top, {0.0f, -220.0f}, {300.0f, 60.0f});

    s.continueVideo = &Kit::Pill(
                           card, "ContinueVideoButton", "button_pill_orange",
                           T("Continue/WatchVideo"), {0.0f, -50.0f}, UiKit::PillSize,
                           [controller] { controller->ContinueWithVideo(); }, "button_video")
                           .gameObject();
    // Same position and size as the video button, so swapping the two leaves the card's layout
    // unchanged.
    s.continueGems =
        &Kit::Pill(
             card, "ContinueGemsButton", "button_pill_teal",
             std::to_string(GamePlayPanelController::ContinuePrice), {0.0f, -50.0f},
             UiKit::PillSize, [controller] { controller->ContinueForGems(); }, "icon_diamond")
             .gameObject();
    // Until the ad client reports, the diamonds are the offer that always works.
    s.continueVideo->SetActive(false);

    engine::Text& decline = Kit::Label(card, "ContinueDeclineButton", T("Continue/NoThanks"), 36,
                                       {0.45f, 0.40f, 0.50f, 1.0f});
    // Label turns raycasts off; this text is the button itself and has to receive the tap.
    decline.SetRaycastTarget(true);
    Kit::Place(decline.gameObject(), UiKit::Bottom, {0.0f, 100.0f}, {360.0f, 90.0f});
    auto& declineButton = decline.gameObject().AddComponent<engine::Button>();
    declineButton.SetTransition(engine::Selectable::Transition::None);
    declineButton.onClick().AddListener(
        [controller]
        {
            // Once the state has left Continue the answer is settled, and a second or late tap on
            // the text is ignored.
            if (GameManager::State() != GameState::Continue)
                return;
            // The offer is closed before the refusal is passed on, so it is already down when the
            // choice takes the run further.
            controller->CloseContinueOffer();
            controller->ContinueChoice(false);
        });
    Kit::AddButtonFeel(decline.gameObject());

    // Hidden under the diamond shop, the countdown waits where it was.
    AddAnimator(offer, PanelAnimators::ContinueCountdown()).SetKeepAnimatorStateOnDisable(true);
    auto& label = offer.AddComponent<ContinueCountdownLabel>();
    label.label = &seconds;
    // Starts hidden. WireManager connects the manager's ContinuePrompt to ContinuePopUp on the
    // controller that was given this object.
    offer.SetActive(false);
}

void BuildGameplay(Screens& s)
{
    GameObject& panel = Panel(s, GUIController::GameplayPanelName);
    s.gameplay = &panel;
    // Stored before BuildContinueOffer runs at the end of this function, which reads it from the
    // record.
    s.gameplayController = &panel.AddComponent<GamePlayPanelController>();
    // The holder carries the animator that shows and hides the button, while the button inside has
    // its own animator for the pressed look. Keeping them on two objects stops them from driving
    // the same one.
    GameObject& pauseHolder = Kit::Node("PauseHolder", panel);
    Kit::Place(pauseHolder, UiKit::TopLeft, {86.0f, -86.0f}, {120.0f, 120.0f});
    auto& pauseVisibility = pauseHolder.AddComponent<PauseButtonVisibility>();
    pauseVisibility.animator =
        &AddAnimator(pauseHolder, PanelAnimators::Visibility(false, "PauseButton"));
    // No handler yet: a tap has to reach the pause panel, which is built later. WireGameplay
    // attaches it.
    engine::Button& pause = Kit::Button(pauseHolder, "PauseButton", "button_pause", UiKit::Centre,
                                        {0.0f, 0.0f}, {120.0f, 120.0f}, nullptr);
    s.pauseButton = &pause;
    // The wait after Resume, counted down in the middle of the screen.
    engine::Text& count = Kit::Label(panel, "ResumeCount", "3", 220, Kit::Cream);
    Kit::Place(count.gameObject(), UiKit::Centre, {0.0f, 80.0f}, {400.0f, 300.0f});
    count.gameObject().SetActive(false);
    panel.AddComponent<ResumeCountdown>().label = &count;
    BuildContinueOffer(s, panel);
}

// ---- pause and its confirmation ------------------------------------------------

void BuildPause(Screens& s)
{
    GameObject& panel = Panel(s, GUIController::PausePanelName);
    s.pause = &panel;
    s.pauseController = &panel.AddComponent<PausePanelController>();
    Dim(panel);
    // PauseMenuGroupAnimator finds this object by its name among the panel's direct children.
    // Renaming it or moving it deeper would make that search return null, and the buttons would no
    // longer get their Appear trigger.
    GameObject& group = Kit::Node("PauseMenuGroup", panel);
    s.pauseMenuGroup = &group;
    Kit::Fill(group);
    AddAnimator(group, PanelAnimators::PauseMenuGroup());
    GameObject& card = Kit::Card(group, "Card", {0.0f, -20.0f}, {580.0f, 640.0f}, T("Pause/Title"));
    PausePanelController* controller = s.pauseController;
    GUIController* gui = s.gui;
    // Built without a handler because the handler needs the button's own object, which exists only
    // after Pill returns. The three pills sit at 80, -50 and -180; a step of 130 with a height of
    // 116 leaves 14 between them.
    engine::Button& resume = Kit::Pill(card, "ResumeButton", "button_pill_teal", T("Pause/Resume"),
                                       {0.0f, 80.0f}, UiKit::PillSize, nullptr);
    GameObject* resumeObject = &resume.gameObject();
    s.resumeButton = &resume;
    resume.onClick().AddListener(
        [controller, gui, resumeObject]
        {
            // Only a pause in force can be resumed, so a second tap after the run goes on has no
            // effect.
            if (GameManager::State() != GameState::Paused)
                return;
            controller->UnPause();
            // The transition is given the button's object, not a panel, so GUIController has to
            // know which panel this button leads to.
            gui->TriggerTransition(resumeObject);
        });
    // Its handler is attached in WireGameplay, because the confirm panel it opens is built after
    // this one.
    s.quitButton = &Kit::Pill(card, "QuitButton", "button_pill_orange", T("Pause/Finish"),
                              {0.0f, -50.0f}, UiKit::PillSize, nullptr);
    engine::Button& menu = Kit::Pill(card, "MenuFadeButton", "button_pill_orange", T("Pause/Menu"),
                                     {0.0f, -180.0f}, UiKit::PillSize, nullptr);
    s.menuFadeButton = &menu;
    PauseMenuBack& fade = menu.gameObject().AddComponent<PauseMenuBack>();
    // The capture refers to the component itself, not to a local of this function. The component
    // sits on the same object as the button that holds the handler.
    menu.onClick().AddListener(
        [&fade]
        {
            if (GameManager::State() == GameState::Paused)
                fade.OnClick();
        });
    panel.SetActive(false);
}

void BuildConfirm(Screens& s)
{
    GameObject& panel = Panel(s, GUIController::ConfirmPanelName);
    s.confirm = &panel;
    Dim(panel);
    GameObject& card =
        Kit::Card(panel, "Card", {0.0f, -20.0f}, {580.0f, 560.0f}, T("Confirm/Title"));
    Body(card, T("Confirm/Text"), {0.0f, 90.0f}, {480.0f, 100.0f});
    // Set by BuildPause, which therefore has to run before this function.
    PausePanelController* controller = s.pauseController;
    // The question stands over a paused run; once answered it is gone.
    Kit::Pill(card, "ConfirmYesButton", "button_pill_orange", T("Confirm/Yes"), {0.0f, -40.0f},
              UiKit::PillSize,
              [controller]
              {
                  if (GameManager::State() == GameState::Paused)
                      controller->FinishGame();
              });
    GUIController* gui = s.gui;
    engine::Button& no = Kit::Pill(card, "NoButton", "button_pill_teal", T("Confirm/No"),
                                   {0.0f, -170.0f}, UiKit::PillSize, nullptr);
    GameObject* noObject = &no.gameObject();
    s.noButton = &no;
    no.onClick().AddListener(
        [gui, noObject]
        {
            // As with the resume button, the transition gets the button's own object, and the tap
            // counts only while the run is paused.
            if (GameManager::State() == GameState::Paused)
                gui->TriggerTransition(noObject);
        });
    panel.SetActive(false);
}

// ---- the panels of the shop, the skins, settings, rating and information -------

void VideoOffer(GameObject& card, const char* name, GameObject*& out, float y,
                std::function<void()> watch)
{
    // The parameter out refers to a field of the caller's record, so this assignment fills that
    // field; BuildAds later gives the same button to the ads controller.
    out = &Kit::Pill(card, name, "button_pill_orange", T("Shop/VideoButton"), {0.0f, y},
                     UiKit::PillSize, std::move(watch), "button_video")
               .gameObject();
    engine::Text& unavailable =
        Kit::Label(card, "VideoUnavailable", T("Shop/VideoUnavailable"), 30,
                   {0.45f, 0.40f, 0.50f, 1.0f}, engine::TextAnchor::MiddleCenter, false);
    // The label has the button's position and height, so it takes exactly the button's row when it
    // stands in for it. It starts hidden.
    Kit::Place(unavailable.gameObject(), UiKit::Centre, {0.0f, y}, {540.0f, UiKit::PillSize.y});
    unavailable.gameObject().SetActive(false);
    // Placed on the card, not on the button or the label, so that switching either of those off
    // does not switch this component off as well.
    auto& standIn = card.AddComponent<VideoUnavailableLabel>();
    standIn.videoButton = out;
    standIn.label = &unavailable.gameObject();
}

void BuildShop(Screens& s)
{
    GameObject& panel = Panel(s, GUIController::ShopPanelName);
    s.shop = &panel;
    Dim(panel);
    // Title, diamond, text and offer stacked with even gaps, the offer as
    // far from the card's foot as the other cards' last buttons.
    GameObject& card = Kit::Card(panel, "Card", {0.0f, -40.0f}, {620.0f, 640.0f}, T("Shop/Title"));
    engine::Image& diamond = Kit::Sprite(card, "BigDiamond", "icon_diamond");
    diamond.SetRaycastTarget(false);
    // Measured from the card's centre, the diamond spans 185 to 15, the text -5 to -115 and the
    // offer -142 to -258, with the card's foot at -320. Changing one height means moving its
    // neighbours.
    Kit::Place(diamond.gameObject(), UiKit::Centre, {0.0f, 100.0f}, {170.0f, 170.0f});
    Body(card, T("Shop/Text"), {0.0f, -60.0f}, {520.0f, 110.0f});
    ShopPanelScript* script = &panel.AddComponent<ShopPanelScript>();
    VideoOffer(card, "ShopVideoButton", s.shopVideo, -200.0f,
               [script] { script->WatchAdForGems(); });
    panel.SetActive(false);
}

// Takes localization terms, not finished texts, and looks them up here. A caller that needs the
// panel afterwards passes out; the information panel passes nothing.
void SimplePanel(Screens& s, const char* name, const char* title, const char* text,
                 GameObject** out = nullptr)
{
    GameObject& panel = Panel(s, name);
    if (out)
        *out = &panel;
    Dim(panel);
    // The card fits what it holds: a few lines. These panels' own content
    // comes later; a tall card around two lines looks empty.
    GameObject& card = Kit::Card(panel, "Card", {0.0f, -40.0f}, {620.0f, 400.0f}, T(title));
    Body(card, T(text), {0.0f, -40.0f}, {520.0f, 240.0f});
    panel.SetActive(false);
}

void BuildSkins(Screens& s, const SceneRefs& refs)
{
    GameObject& panel = Panel(s, GUIController::SkinsPanelName);
    s.skins = &panel;
    // The cat templates live on the manager's object, which may be absent; the pointer is then
    // null and the list below comes from elsewhere.
    const auto* templates =
        refs.managerObject ? refs.managerObject->GetComponent<TemplatesContainer>() : nullptr;
    WIRING_NEED(templates);
    // Without a container, or with an empty list in it, the templates come from CatSkins, so the
    // panel is still built.
    const std::vector<engine::Prefab> characters =
        templates && !templates->cats.empty() ? templates->cats : CatSkins::Templates();
    // Uses the GUIController, so that must be on the canvas by now. The returned video button is
    // kept for BuildAds.
    s.skinsVideo = BuildSkinsPanel(panel, *s.gui, characters).videoButton;
    panel.SetActive(false);
}

void BuildConsent(Screens& s)
{
    GameObject& panel = Panel(s, GUIController::GdprPanelName);
    s.consent = &panel;
    s.consentGdpr = &panel.AddComponent<ConsentGdpr>();
    // A veil of its own in place of Dim: at 0.80 it hides more of what lies behind than the usual
    // 0.62.
    Kit::Backdrop(Kit::Flat(panel, "Dim", {0.10f, 0.07f, 0.16f, 0.80f}).gameObject());
    GameObject& popup = Kit::Node("ConsentPopup", panel);
    Kit::Fill(popup);
    s.consentGdpr->consentPopup = &popup;
    // The text's room, between the title and the buttons, holds the longest
    // language's seven lines.
    GameObject& card = Kit::Card(popup, "Card", {0.0f, 0.0f}, {640.0f, 780.0f}, T("Consent/Title"));
    // Measured from the card's centre, the title band ends at 280, the text spans 270 to -70 and
    // the agree button begins at -92. A taller text box would run into one or the other.
    Body(card, T("Consent/Text"), {0.0f, 100.0f}, {540.0f, 340.0f}, 32);
    ConsentGdpr* consent = s.consentGdpr;
    GUIController* gui = s.gui;
    // Copied into the handlers below, so BuildMainMenu has to run before this function.
    GameObject* menu = s.mainMenu;
    // Straight into the guided first run when it is due, else to the menu.
    auto after = [gui, menu]
    {
        // Asked when the player answers, not when the panel is built, so it sees the state of that
        // moment.
        if (SharedData::ShowTutorial())
            gui->initialTransit();
        else
            gui->TriggerTransition(menu);
    };
    Kit::Pill(card, "ConsentAgreeButton", "button_pill_teal", T("Consent/Agree"), {0.0f, -150.0f},
              UiKit::PillSize,
              [consent, after]
              {
                  // The answer is handed over before the screen changes; the disagree button keeps
                  // the same order.
                  consent->ConsentAgree();
                  after();
              });
    Kit::Pill(card, "ConsentDisagreeButton", "button_pill_orange", T("Consent/Disagree"),
              {0.0f, -280.0f}, UiKit::PillSize,
              [consent, after]
              {
                  consent->ConsentDisagree();
                  after();
              });
}

// ---- the HUD over the panels ------------------------------------------------------

void BuildPoints(Screens& s)
{
    GameObject& group = Kit::Node("PointsGroup", *s.canvas);
    Kit::Place(group, UiKit::Top, {0.0f, -205.0f}, {280.0f, 136.0f});
    // Hidden from the first frame while the consent question is the start
    // screen: shown and then shrunk away, it would sit over the consent card.
    const bool consentAnswered =
        engine::PlayerPrefs::GetInt(SharedData::ASKED_FOR_AD_CONSENT, 0) != 0;
    // A key that was never stored reads as 0 and counts as unanswered. BuildAds tests the same
    // key, so on a first start the points are hidden and the ads object is switched off together.
    AddAnimator(group, PanelAnimators::Visibility(consentAnswered));
    engine::Image& plate = Kit::Sprite(group, "Plate", "score_background");
    plate.SetRaycastTarget(false);
    Kit::Fill(plate.gameObject());
    auto& points = group.AddComponent<PointsController>();
    s.points = &points;
    points.Points = &Kit::Label(group, "Points", "0", 72, engine::Color::white());
    Kit::Place(points.Points->gameObject(), UiKit::Centre, {0.0f, 14.0f}, {270.0f, 92.0f});
    points.PointsLabel = &Kit::Label(group, "PointsLabel", "", 30, Kit::Cream);
    Kit::Place(points.PointsLabel->gameObject(), UiKit::Centre, {0.0f, -40.0f}, {270.0f, 38.0f});
    points.Record = &Kit::Label(group, "Record", "", 30, Kit::Cream);
    // The group is 136 high, so its lower edge is at -68; the record line spans -74 to -118 and
    // hangs just below the plate.
    Kit::Place(points.Record->gameObject(), UiKit::Centre, {0.0f, -96.0f}, {420.0f, 44.0f});
    points.Record->gameObject().SetActive(false);
    // Not meant to be seen: its colour is clear and the text is disabled. It carries the Localize
    // component, with the score's term, that PointsController is given below.
    points.FantomText = &Kit::Label(group, "FantomText", "", 10, engine::Color::clear());
    points.FantomText->SetEnabled(false);
    auto& localize = points.FantomText->gameObject().AddComponent<engine::Localize>();
    localize.Term = "PointsGroup/Score";
    points.LocalizeComponent = &localize;
}

void BuildGems(Screens& s)
{
    GameObject& holder = Kit::Node("CanvasGems", *s.canvas);
    Kit::Fill(holder);
    GameObject& counter = Kit::Node("GemCount", holder);
    Kit::Place(counter, UiKit::TopRight, {-150.0f, -72.0f}, {230.0f, 80.0f});
    GameObject& body = Kit::Node("Body", counter);
    Kit::Fill(body);
    // Left as a raycast target, unlike the icon and the number. The counter has a button but no
    // graphic of its own, so the plate is what a tap can hit.
    engine::Image& plate = Kit::Sprite(body, "Plate", "diamond_counter_background");
    Kit::Fill(plate.gameObject());
    engine::Image& icon = Kit::Sprite(body, "GemIcon", "icon_diamond");
    icon.SetRaycastTarget(false);
    // Measured from the plate's centre, the icon spans -100 to -42 and the number's box -35 to 99,
    // which leaves 7 between them.
    Kit::Place(icon.gameObject(), {0.0f, 0.5f}, {44.0f, 0.0f}, {58.0f, 58.0f});
    engine::Text& count = Kit::Label(body, "GemCounter", "0", 42, engine::Color::white(),
                                     engine::TextAnchor::MiddleRight);
    // Right of the icon, clear of it; a balance of six digits and more steps
    // its size down instead of running under the icon.
    Kit::Place(count.gameObject(), UiKit::Centre, {32.0f, 2.0f}, {134.0f, 70.0f});
    count.SetBestFit(true);
    count.SetMaxSize(42);
    count.SetMinSize(24);
    auto& gems = counter.AddComponent<GemCount>();
    gems.gemCounter = &count;
    gems.gemAnimator = &AddAnimator(counter, PanelAnimators::GemCounter());
    s.gems = &gems;
    // The counter is the way to the diamond shop, between runs.
    auto& button = counter.AddComponent<engine::Button>();
    button.SetTransition(engine::Selectable::Transition::None);
    GUIController* gui = s.gui;
    // Read now and copied into the handler, so BuildShop has to run first; with a null here the
    // counter would ignore taps.
    GameObject* shop = s.shop;
    button.onClick().AddListener(
        [gui, shop]
        {
            if (shop && GameManager::State() == GameState::Menu)
                gui->TriggerTransition(shop);
        });
    s.gui->gemButton = &counter;
    s.gui->gemButtonAnimationController = gems.gemAnimator;
    s.gui->canvasGems = &holder;
}

void BuildBackButton(Screens& s)
{
    GameObject& holder = Kit::Node("ReturnHolder", *s.canvas);
    // The same corner, offset and size as the gameplay panel's pause holder. Both start hidden,
    // and only one should be shown at a time.
    Kit::Place(holder, UiKit::TopLeft, {86.0f, -86.0f}, {120.0f, 120.0f});
    s.gui->backButtonAnimationController = &AddAnimator(holder, PanelAnimators::Visibility(false));
    GUIController* gui = s.gui;
    engine::Button& back = Kit::Button(holder, "back_button", "button_back", UiKit::Centre,
                                       {0.0f, 0.0f}, {120.0f, 120.0f}, nullptr);
    GameObject* backObject = &back.gameObject();
    // The handler passes the button's own object, and the same object is stored as backKeyObject
    // below, so the key and the tap can start the same transition.
    back.onClick().AddListener([gui, backObject] { gui->TriggerTransition(backObject); });
    s.backButton = backObject;
    gui->backKeyObject = backObject;
}

void BuildCovers(Screens& s)
{
    // Built after the panels and the HUD, so the cover and the blocker are later children of the
    // canvas than what they have to cover.
    GameObject& preload = Kit::Node("PreloadingPanel", *s.canvas);
    Kit::Fill(preload);
    Kit::Backdrop(Kit::Flat(preload, "Cover", kNight).gameObject());
    engine::Text& logo = Kit::Label(preload, "Logo", "tailhop", 120, Kit::Cream);
    Kit::Place(logo.gameObject(), UiKit::Centre, {0.0f, 60.0f}, {680.0f, 160.0f});
    s.gui->preloadingPanel = &preload;

    GameObject& blocker = Kit::Node("RaycastBlocker", *s.canvas);
    Kit::Fill(blocker);
    blocker.AddComponent<engine::RaycastBlocker>();
    // Starts off. GUIController is given the object below and can switch it on.
    blocker.SetActive(false);
    s.gui->RaycastBlocker = &blocker;
}

// ---- the wiring ---------------------------------------------------------------

// The pause card's answers (resume, finish, menu): shown greyed while a
// pause waits for the camera's move, acting once it has taken effect.
struct PauseAnswers
{
    // The order matters: Waiting reads the first entry, the resume button, on behalf of all three.
    // Set changes them together, which keeps that one reading valid.
    engine::Button* buttons[3] = {nullptr, nullptr, nullptr};
    explicit PauseAnswers(const Screens& s)
        : buttons{s.resumeButton, s.quitButton, s.menuFadeButton}
    {
    }
    // Greyed: the panel is up for a pause still waiting.
    bool Waiting() const { return buttons[0] && !buttons[0]->IsInteractable(); }
    // Const because it changes the buttons, not this struct. The handlers hold their own copy,
    // which is const inside a lambda, and could not call it otherwise.
    void Set(bool acting) const
    {
        for (engine::Button* b : buttons)
            if (b)
                b->SetInteractable(acting);
    }
};

// Looks through the direct children only and returns null when the name is not found, so callers
// test the result before setting a trigger. The panel itself must not be null.
engine::Animator* PauseMenuGroupAnimator(GameObject* pausePanel)
{
    for (engine::Transform* child : pausePanel->transform().children())
        if (child->gameObject().name() == "PauseMenuGroup")
            return child->gameObject().GetComponent<engine::Animator>();
    return nullptr;
}

void WireMenu(Screens& s)
{
    GUIController* gui = s.gui;
    GameObject* gameplay = s.gameplay;
    GameObject* skins = s.skins;
    GameObject* settings = s.settings;
    s.menu->PlayClicked.AddListener(
        [gui, gameplay]
        {
            // A second tap while the gameplay panel is already the current one must not start the
            // transition again.
            if (gui->currentActivePanel != gameplay)
                gui->TriggerTransition(gameplay);
        });
    s.menu->SkinsClicked.AddListener([gui, skins] { gui->TriggerTransition(skins); });
    s.menu->SettingsCliked.AddListener([gui, settings] { gui->TriggerTransition(settings); });
}

void WireGameplay(Screens& s)
{
    GUIController* gui = s.gui;
    GamePlayPanelController* gameplay = s.gameplayController;
    engine::Button* pauseButton = s.pauseButton;
    GameObject* shop = s.shop;
    GameObject* menu = s.mainMenu;
    // Added here and not in BuildGameplay, because the pause menu group it needs did not exist
    // then.
    auto& pause = pauseButton->gameObject().AddComponent<PauseButton>();
    pause.pauseMenuGroup = s.pauseMenuGroup;
    WIRING_NEED(pause.pauseMenuGroup);
    PauseButton* pauseComponent = &pause;
    GameObject* pausePanel = s.pause;
    engine::Animator* menuGroup = PauseMenuGroupAnimator(pausePanel);
    WIRING_NEED(menuGroup);
    // Copies the three button pointers, so BuildPause must have filled them in; the handler below
    // then keeps its own copy.
    const PauseAnswers answers(s);
    // A pause only means something in live play, and once asked it is
    // asked. One that must wait for the camera's move shows its panel at
    // the tap, its answers greyed until the pause takes effect
    // (PauseTookEffect): the player sees the pause at once, and no answer
    // can meet a run still moving.
    pauseButton->onClick().AddListener(
        [pauseComponent, gui, pausePanel, menuGroup, answers]
        {
            const GameManager* manager = GameManager::Instance();
            // Outside live play, without a manager, or with a pause already waiting, the tap is
            // dropped.
            if (GameManager::State() != GameState::Running || !manager || manager->PausePending())
                return;
            pauseComponent->OnClick();
            // If nothing is pending after the click, the pause did not have to wait, and the
            // PauseTookEffect handler in WireManager brings up the panel. If the panel is already
            // current there is nothing left to show.
            if (!manager->PausePending() || gui->currentActivePanel == pausePanel)
                return;
            // Greyed before the panel comes up, so no answer can be tapped in between. The grey
            // state also tells the PauseTookEffect handler that the panel was shown at the tap.
            answers.Set(false);
            gui->TriggerTransition(pausePanel);
            // Set after the transition has been asked for, because a trigger set while the panel
            // is still off would be lost.
            if (menuGroup)
                menuGroup->SetTrigger("Appear");
        });
    gameplay->DisablePauseButton.AddListener([pauseButton]
                                             { pauseButton->SetInteractable(false); });
    gameplay->EnablePauseButton.AddListener([pauseButton] { pauseButton->SetInteractable(true); });
    gameplay->TransitionToShop.AddListener([gui, shop] { gui->TriggerTransition(shop); });
    GameObject* canvas = s.canvas;
    // A rate prompt asked at this run's end leads to the menu itself.
    gameplay->RunFinished.AddListener(
        [gui, menu, canvas]
        {
            // Looked up when the run ends, because the outward services are built after this
            // wiring. No component counts as no open prompt, and the menu comes up.
            const auto* rate = canvas->GetComponent<RateThisGame>();
            if (!rate || !rate->PopupOpen())
                gui->TriggerTransition(menu);
        });
    GameObject* confirm = s.confirm;
    s.quitButton->onClick().AddListener(
        [gui, confirm]
        {
            if (GameManager::State() == GameState::Paused)
                gui->TriggerTransition(confirm);
        });
}

void WireManager(Screens& s, SceneRefs& refs)
{
    GameManager* manager =
        refs.managerObject ? refs.managerObject->GetComponent<GameManager>() : nullptr;
    // Without a manager the screens still stand, but none of the links below are made: no continue
    // offer and no pause panel in answer to its events.
    if (!WIRING_NEED(manager))
        return;
    manager->_GUIController = s.gui;
    manager->pointsController = s.points;
    auto* templates = manager->GetComponent<TemplatesContainer>();
    WIRING_NEED(templates);
    if (templates)
        templates->scoreObject = s.points;
    GamePlayPanelController* gameplay = s.gameplayController;
    GUIController* gui = s.gui;
    GameObject* menu = s.mainMenu;
    manager->ContinuePrompt.AddListener([gameplay] { gameplay->ContinuePopUp(); });
    manager->TriggerTransitToMenuAfterPause.AddListener([gui, menu]
                                                        { gui->TriggerTransition(menu); });
    GameObject* gameplayPanel = s.gameplay;
    GameObject* pausePanel = s.pause;
    engine::Animator* menuGroup = PauseMenuGroupAnimator(pausePanel);
    WIRING_NEED(menuGroup);
    const PauseAnswers answers(s);
    // Focus loss has already swapped the pause panel in; a tap during the
    // camera's move brought it up at the tap, its buttons popped in then.
    // Otherwise the buttons pop in once the panel is up: a trigger set while
    // it was off is dropped.
    manager->PauseTookEffect.AddListener(
        [gui, gameplayPanel, pausePanel, menuGroup, answers]
        {
            // Has to be read before the next line makes the buttons interactable; afterwards it
            // would be false in every case and the buttons would pop in a second time.
            const bool shownAtTheTap = answers.Waiting();
            answers.Set(true);
            // Swaps only from the gameplay panel. If the pause panel is already up, a second
            // transition to it is not wanted.
            if (gui->currentActivePanel == gameplayPanel)
                gui->TriggerTransition(pausePanel);
            if (menuGroup && !shownAtTheTap)
                menuGroup->SetTrigger("Appear");
        });
    // The run left live play before the pause could take effect: the panel
    // shown at the tap goes at once (the continue offer comes up next, and a
    // panel sliding out would cover it), and its answers act again for the
    // next pause.
    manager->PauseDropped.AddListener(
        [gui, pausePanel, answers]
        {
            // Without this the buttons would stay grey, and the next pause would be taken for one
            // already shown at its tap.
            answers.Set(true);
            if (pausePanel)
                gui->TakeDown(*pausePanel);
        });
}

// The back key and the run's end reach the screens' own controls.
void WireRunGuards(Screens& s)
{
    auto& back = s.canvas->AddComponent<BackKey>();
    // The component is given the same buttons the player taps, so BuildGameplay, BuildPause and
    // BuildConfirm must all have run.
    back.gui = s.gui;
    back.pauseButton = s.pauseButton;
    back.resumeButton = s.resumeButton;
    back.noButton = s.noButton;
    WIRING_NEED(back.pauseButton);
    WIRING_NEED(back.resumeButton);
    WIRING_NEED(back.noButton);
    auto& end = s.canvas->AddComponent<RunEndToMenu>();
    end.gui = s.gui;
    end.gameplay = s.gameplayController;
    end.mainMenu = s.mainMenu;
}

void BuildAds(Screens& s)
{
    // The client is set up before the controller is added. The fields below come from the
    // gameplay, shop, skins and gem builders, so this runs after them.
    EnsureAdClient();
    GameObject& object = engine::GameObject::Create("AdsController");
    auto& ads = object.AddComponent<AdsController>();
    ads.gemCount = s.gems;
    ads.adButtonShop = s.shopVideo;
    ads.adButtonSkins = s.skinsVideo;
    ads.continueAd = s.continueVideo;
    ads.continueGems = s.continueGems;
    WIRING_NEED(ads.gemCount);
    WIRING_NEED(ads.adButtonShop);
    WIRING_NEED(ads.adButtonSkins);
    WIRING_NEED(ads.continueAd);
    WIRING_NEED(ads.continueGems);
    s.adsObject = &object;
    // ConsentGdpr gets the object because it may be switched off just below, until the player has
    // answered.
    s.consentGdpr->adsControllerObject = &object;
    // The consent is passed when the client starts: before the answer, wait for it.
    if (engine::PlayerPrefs::GetInt(SharedData::ASKED_FOR_AD_CONSENT, 0) == 0)
        object.SetActive(false);
}

void EnsureEventSystem(SceneRefs& refs)
{
    engine::UIInputSystem::Install();
    // Both scene builders call this. An event system already noted in refs is kept, so a second
    // one is not created.
    if (refs.eventSystem)
        return;
    refs.eventSystem = &engine::GameObject::Create("EventSystem");
    refs.eventSystem->AddComponent<engine::EventSystem>();
}
}  // namespace

void BuildUi(SceneRefs& refs)
{
    EnsureEventSystem(refs);
    Screens s;
    GameObject& canvasObject = engine::GameObject::Create("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    s.canvas = &canvasObject;
    refs.canvas = &canvasObject;
    s.gui = &canvasObject.AddComponent<GUIController>();

    // The order carries dependencies: the confirm panel needs the pause controller, the consent
    // panel the main menu, and the gem counter the shop. It also sets the order of the canvas's
    // children, with the HUD and the covers after the panels.
    BuildMainMenu(s);
    BuildGameplay(s);
    BuildPause(s);
    BuildConfirm(s);
    BuildSkins(s, refs);
    BuildShop(s);
    SimplePanel(s, GUIController::SettingsPanelName, "Settings/Title", "Settings/Text",
                &s.settings);
    GameObject* ratePanel = nullptr;
    SimplePanel(s, GUIController::RateGamePanelName, "RateGame/Title", "RateGame/Question",
                &ratePanel);
    SimplePanel(s, GUIController::InfoPanelName, "Info/Title", "Info/Text");
    BuildConsent(s);
    BuildPoints(s);
    BuildGems(s);
    BuildBackButton(s);
    BuildCovers(s);

    GUIController& gui = *s.gui;
    gui.MainMenu = s.menu;
    gui.ConsentGdpr = s.consentGdpr;
    gui.PausePanel = s.pause;
    gui.pointsGroupAnimator = s.points->GetComponent<engine::Animator>();
    // The main menu's animator is set as the current one, so the first transition has a panel to
    // start from.
    gui.currentPanelAnimator = s.mainMenu->GetComponent<engine::Animator>();
    gui.gameplayObject = s.gameplay;
    WIRING_NEED(gui.pointsGroupAnimator);
    WIRING_NEED(gui.currentPanelAnimator);
    canvasObject.AddComponent<MenuReadySignal>();

    // The wiring comes after all the builders, since it copies panel pointers into handlers; a
    // panel built later would be captured as null.
    WireMenu(s);
    WireGameplay(s);
    WireManager(s, refs);
    WireRunGuards(s);
    BuildAds(s);
    BuildAchievements(*s.mainMenu);
    BuildDailyReward(*s.mainMenu, *s.menu, s.gems);
    // The rating panel is passed from a local because the Screens record has no field for it. The
    // manager may be null here.
    BuildOutwardServices(
        {s.canvas, s.gui, s.mainMenu, s.settings, ratePanel, s.gems,
         refs.managerObject ? refs.managerObject->GetComponent<GameManager>() : nullptr});
}

void BuildStartupScene(SceneRefs& refs)
{
    EnsureEventSystem(refs);
    GameObject& canvasObject = engine::GameObject::Create("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    refs.canvas = &canvasObject;
    // Added first, so the icon and the texts are later siblings and lie over it.
    Kit::Backdrop(Kit::Flat(canvasObject, "Cover", kNight).gameObject());
    engine::Image& icon = Kit::Sprite(canvasObject, "AppIcon", "app_icon");
    icon.SetPreserveAspect(true);
    Kit::Place(icon.gameObject(), UiKit::Centre, {0.0f, 170.0f}, {300.0f, 300.0f});
    engine::Text& logo = Kit::Label(canvasObject, "Logo", "tailhop", 110, Kit::Cream);
    Kit::Place(logo.gameObject(), UiKit::Centre, {0.0f, -60.0f}, {680.0f, 150.0f});
    engine::Text& percent = Kit::Label(canvasObject, "LoadPercent", "0%", 44, {1, 1, 1, 0.85f});
    Kit::Place(percent.gameObject(), UiKit::Centre, {0.0f, -190.0f}, {300.0f, 60.0f});
    engine::Text& version = Kit::Label(canvasObject, "VersionText", "", 24, {1, 1, 1, 0.5f});
    Kit::Place(version.gameObject(), UiKit::Bottom, {0.0f, 48.0f}, {400.0f, 36.0f});
    version.gameObject().AddComponent<VersionTextbox>();
    auto& splash = canvasObject.AddComponent<SplashScreen>();
    // The splash screen gets the text that starts at 0% and can update it as loading goes on.
    splash.LoadPercent = &percent;
}

}  // namespace game
