/*
 * Update dispatches on state once a frame; the handlers draw through PointAt, which writes the
 * material and remembers centre, radius and opacity, and PlaceCaption then works from those
 * remembered values. Timed moves end themselves by their own counters, while switchStateToBigStore
 * waits for one of them to finish before it selects the tile. DismissByFade and EndForRun lead out
 * of the tour from outside. Start has to run before the overlay is first shown, because it
 * measures the layout and then switches the object off.
 */
#include "game/tutorial/TutorialShaderScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/i18n/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/render/Vector4.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameManager.h"
#include "game/core/SharedData.h"
#include "game/meta/CharacterSelect.h"
#include "game/meta/DailyRewardController.h"
#include "game/ui/GUIController.h"
#include "game/ui/MainMenuController.h"

namespace game
{
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using State = TutorialShaderScript::TUTORIAL_STATE;

namespace
{
// A t outside 0..1 gives the nearer end, not a value beyond it. From 0.03 to 0.35 at t 0.5 the
// result is 0.19.
float Blend(float a, float b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

// True while the tour fades and after it; callers test it so that a late call cannot pull the
// spotlight back into the tour.
bool Over(State s)
{
    return s == State::DISMISS_BY_FADE || s == State::NOTHING;
}
}  // namespace

// On a 1080 by 1920 screen a rect centred at (540, 960) gives (0.5, 0.889), so y can exceed 1. An
// object without a RectTransform gives (0, 0), and the width is held at 1 or more to keep the
// division defined.
Vector2 TutorialShaderScript::Normalised(const engine::GameObject& object)
{
    const float width = std::max(1.0f, static_cast<float>(engine::Screen::width()));
    Vector2 centre{};
    if (const auto* rect = object.GetComponent<engine::RectTransform>())
    {
        const engine::Rect r = rect->screenRect();
        centre = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    // y over aspect times height: both axes in screen widths.
    return centre / width;
}

// Swings between 0.02 and 0.04 in squared screen widths, so after PointAt's root the hole's radius
// runs from about 0.14 to 0.2 of the width.
float TutorialShaderScript::Pulse(float phase)
{
    return PulseRadius + PulseAmplitude * std::sin(phase);
}

float TutorialShaderScript::Aspect() const
{
    const float h = std::max(1.0f, static_cast<float>(engine::Screen::height()));
    return static_cast<float>(engine::Screen::width()) / h;
}

void TutorialShaderScript::Start()
{
    tutorialShaderScriptStatic = this;
    image = GetComponent<engine::Image>();
    if (ENGINE_CHECK(image))
    {
        material_ = image->material();
        if (!material_)
        {
            material_ = std::make_shared<engine::Material>("Spotlight");
            image->SetMaterial(material_);
        }
        material_->SetVector("_aspRatio", Vector4{Aspect(), 0.0f, 0.0f, 0.0f});
        // Opacity 0 until the first PointAt, so nothing dark is drawn before a state has placed
        // the hole.
        material_->SetVector("_alpha", Vector4{0.0f, 0.0f, 0.0f, 0.0f});
    }
    // The list is measured only here; the later moves over it reuse this position.
    if (ENGINE_CHECK(skinsScrollView))
    {
        const Vector2 p = Normalised(*skinsScrollView.Get());
        initialSkinsScrollViewWorldPos = {p.x, p.y, 0.0f};
    }
    if (ENGINE_CHECK(storeImage))
        initialStoreImageWorldPos = Normalised(*storeImage.Get());
    // Set before the object is switched off, so that OnEnable counts only the enables that come
    // after this setup.
    started_ = true;
    // Hidden until the camera shows it at the end of the guided run.
    gameObject().SetActive(false);
}

// Needs all three: the tutorial still pending, the special given, and no reward left due. A
// missing GivenSpecialKey reads as 0, which means not collected.
bool TutorialShaderScript::RewardAlreadyCollected()
{
    return SharedData::ShowTutorial() &&
           engine::PlayerPrefs::GetInt(GameManager::GivenSpecialKey, 0) == 1 &&
           !engine::PlayerPrefs::HasKey(DailyRewardController::TutorialRewardDueKey);
}

// Shown by the camera at the end of the guided run.
void TutorialShaderScript::OnEnable()
{
    if (!started_)
        return;
    shown_ = true;
    // Only a tour still at its first step is moved on; it jumps straight to STORE without the
    // sliding move.
    if (state != State::REWARD || !RewardAlreadyCollected())
        return;
    state = State::STORE;
    if (menu)
        menu->rewardAlreadyBlocked = true;
}

void TutorialShaderScript::OnDestroy()
{
    // Cleared only while it still points here, so an overlay that registered itself later keeps
    // its place.
    if (tutorialShaderScriptStatic == this)
        tutorialShaderScriptStatic = nullptr;
}

// The values are stored even without a material, because Fade, Hide, PlaceCaption and
// OverlayVisible read them back.
void TutorialShaderScript::PointAt(Vector2 centre, float r, float alpha)
{
    screenPoint = centre;
    radius = r;
    drawnAlpha_ = alpha;
    if (!material_)
        return;
    // The sizes above are squared screen widths (0.03 is a hole a little
    // wider than a menu button, 0.35 the whole list); the layer takes the radius.
    material_->SetVector("_myVec", Vector4{centre.x, centre.y, std::sqrt(std::max(r, 0.0f)), 0.0f});
    // The aspect is written again with each draw, so a resized or rotated screen is picked up.
    material_->SetVector("_aspRatio", Vector4{Aspect(), 3.0f, 0.0f, 0.0f});
    material_->SetVector("_alpha", Vector4{alpha, 0.0f, 0.0f, 0.0f});
}

void TutorialShaderScript::Update()
{
    switch (state)
    {
        case State::REWARD:
            Pulsing(dailyRewardImage);
            break;
        case State::STORE:
            Pulsing(storeImage);
            // Refreshed every frame, because MoveStoreToList starts from this point and should set
            // off where the hole was last drawn.
            if (ENGINE_CHECK(storeImage))
                initialStoreImageWorldPos = Normalised(*storeImage.Get());
            break;
        case State::TRANSITION_REWARD_STORE:
            MoveRewardToStore();
            break;
        case State::TRANSITION_STORE_STORE_BIG:
            MoveStoreToList();
            break;
        case State::STORE_BIG:
            PointAt({initialSkinsScrollViewWorldPos.x, initialSkinsScrollViewWorldPos.y},
                    ListRadius, Opacity);
            break;
        case State::STORE_BIG_BUY:
            MoveListToBuy();
            break;
        case State::BUY:
            OnBuy();
            break;
        case State::PREVIEW:
            OnPreview();
            break;
        case State::DISMISS_BY_FADE:
            Fade();
            break;
        case State::NOTHING:
            Hide();
            break;
    }
    // Runs after the handlers, so the caption follows this frame's hole and any state a handler
    // has just entered.
    PlaceCaption();
}

// States without a term, such as the moves between targets, return null, and PlaceCaption then
// hides the strip.
const char* TutorialShaderScript::CaptionTerm(TUTORIAL_STATE s)
{
    switch (s)
    {
        case State::REWARD:
            return "Tutorial/Reward";
        case State::STORE:
            return "Tutorial/Skins";
        case State::BUY:
            return "Tutorial/Buy";
        case State::PREVIEW:
            return "Tutorial/Play";
        default:
            return nullptr;
    }
}

// Beside the hole, on the side with more room: below a hole in the upper
// half of the screen, above one in the lower half.
void TutorialShaderScript::PlaceCaption()
{
    if (!ENGINE_CHECK(caption))
        return;
    engine::GameObject& strip = caption->transform().parent()->gameObject();
    const char* term = drawnAlpha_ > 0.0f ? CaptionTerm(state) : nullptr;
    // Comparing addresses is enough, as CaptionTerm returns the same literal for a given state;
    // the text is looked up only when the term changes.
    if (term != captionTerm_)
    {
        captionTerm_ = term;
        if (term)
            caption->SetText(engine::Localization::Get(term));
    }
    if (strip.activeSelf() != (term != nullptr))
        strip.SetActive(term != nullptr);
    auto* rect = strip.GetComponent<engine::RectTransform>();
    if (!term || !rect)
        return;
    const float scale = std::max(ENGINE_CHECK(canvas) ? canvas->scaleFactor() : 1.0f, 0.001f);
    // The hole is placed in screen pixels, the strip in the canvas, which
    // starts at the bottom of the screen's safe area.
    const float width = static_cast<float>(engine::Screen::width());
    const engine::Rect safe = engine::Screen::safeArea();
    // With y 0.2, width 1080, scale 1 and no safe-area offset the centre is 216, and radius 0.03
    // reaches 187. On a 1920 high canvas that is the lower half, so a strip 100 high goes to 216 +
    // 187 + 60 + 50 = 513.
    const float centre = (screenPoint.y * width - safe.y) / scale;
    const float reach = std::sqrt(std::max(radius, 0.0f)) * width / scale;
    const float half = rect->sizeDelta().y * 0.5f;
    const float height = safe.height / scale;
    const float y = centre > height * 0.5f ? centre - reach - CaptionGap - half
                                           : centre + reach + CaptionGap + half;
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect->SetAnchoredPosition({0.0f, y});
}

// The phase advances per frame, not by time: at 0.1 a call one full pulse takes about 63 frames. A
// missing target leaves the hole where it was.
void TutorialShaderScript::Pulsing(const engine::Handle<engine::GameObject>& target)
{
    can = true;
    currentAlpha = Opacity;
    sizeOscillator += PulseStep;
    const Vector2 centre = ENGINE_CHECK(target) ? Normalised(*target.Get()) : screenPoint;
    PointAt(centre, Pulse(sizeOscillator), Opacity);
}

// Counts frames: w goes from 0.05 to 1 over 20 calls, and the 21st switches to STORE. The pulse
// phase stands still meanwhile, so the size holds steady during the slide.
void TutorialShaderScript::MoveRewardToStore()
{
    if (reward_store_steps_counter >= reward_store_steps)
    {
        // The switching frame draws nothing new.
        reward_store_steps_counter = 0;
        state = State::STORE;
        return;
    }
    ++reward_store_steps_counter;
    const Vector2 from =
        ENGINE_CHECK(dailyRewardImage) ? Normalised(*dailyRewardImage.Get()) : screenPoint;
    const Vector2 to = ENGINE_CHECK(storeImage) ? Normalised(*storeImage.Get()) : screenPoint;
    const float w = static_cast<float>(reward_store_steps_counter) / reward_store_steps;
    PointAt(Vector2::Lerp(from, to, w), Pulse(sizeOscillator), currentAlpha);
}

void TutorialShaderScript::MoveStoreToList()
{
    // The starting size is taken once from the resting pulse, so the growth begins at the size
    // last drawn.
    if (!firstRadiusSet)
    {
        firstRadius = Pulse(sizeOscillator);
        firstRadiusSet = true;
    }
    // The 41st call finds the counter full and changes the state, but still draws the end position
    // at w 1.
    if (store_store_steps_counter < store_store_steps)
        ++store_store_steps_counter;
    else
        state = State::STORE_BIG;
    const float w = static_cast<float>(store_store_steps_counter) / store_store_steps;
    const Vector2 list{initialSkinsScrollViewWorldPos.x, initialSkinsScrollViewWorldPos.y};
    PointAt(Vector2::Lerp(initialStoreImageWorldPos, list, w), Blend(firstRadius, ListRadius, w),
            currentAlpha);
}

void TutorialShaderScript::MoveListToBuy()
{
    // Counts unscaled seconds, so the move goes on when game time is stopped. The last step may
    // pass 0.66, hence the cap on w.
    if (store_big_buy_counter < store_big_buy_steps)
        store_big_buy_counter += engine::Time::unscaledDeltaTime();
    else
        state = State::BUY;
    const float w = std::min(store_big_buy_counter / store_big_buy_steps, 1.0f);
    const Vector2 list{initialSkinsScrollViewWorldPos.x, initialSkinsScrollViewWorldPos.y};
    const Vector2 buy = ENGINE_CHECK(buyGuzik) ? Normalised(*buyGuzik.Get()) : list;
    PointAt(Vector2::Lerp(list, buy, w), Blend(ListRadius, BuyRadius, w), Opacity);
}

void TutorialShaderScript::OnBuy()
{
    // (0, 0) stands for not measured yet; once taken, the position is kept and the hole no longer
    // follows the button.
    if (initialBuyScreenPos.x == 0.0f && initialBuyScreenPos.y == 0.0f && ENGINE_CHECK(buyGuzik))
        initialBuyScreenPos = Normalised(*buyGuzik.Get());
    PointAt(initialBuyScreenPos, BuyRadius, currentAlpha);
    FinishTutorialSave();
}

void TutorialShaderScript::OnPreview()
{
    // Full opacity also when the purchase comes after the tutorial had
    // faded: the fade that follows must start from what is shown.
    currentAlpha = Opacity;
    const Vector2 centre =
        ENGINE_CHECK(previewObject) ? Normalised(*previewObject.Get()) : screenPoint;
    PointAt(centre, PreviewRadius, Opacity);
    FinishTutorialSave();
}

void TutorialShaderScript::Fade()
{
    // Starting from 0.84, the fade takes about 0.67 seconds. currentAlpha stays unchanged, since
    // each frame subtracts the whole progress from it.
    valEnlarge += FadeSpeed * engine::Time::unscaledDeltaTime();
    dismissFade = std::max(currentAlpha - valEnlarge, 0.0f);
    PointAt(screenPoint, radius, dismissFade);
    // A faded spotlight is the tutorial's end: the next run is an ordinary
    // one, with its continue offer and its best score.
    if (dismissFade <= 0.0f)
        state = State::NOTHING;
}

// Repeated every frame in NOTHING. Opacity 0 also makes PlaceCaption hide the strip, though the
// object itself stays active.
void TutorialShaderScript::Hide()
{
    currentAlpha = 0.0f;
    PointAt(screenPoint, radius, 0.0f);
    GameManager::is_in_tutorial = false;
}

void TutorialShaderScript::FinishTutorialSave()
{
    GUIController::needsAchievementsAfterBack = true;
    // Saved once, not every frame.
    if (SharedData::ShowTutorial())
        SharedData::SetShowTutorial(false);
}

void TutorialShaderScript::DismissByFade()
{
    // The progress is static and keeps its last value; without this reset a second fade would
    // begin partly or fully done.
    valEnlarge = 0.0f;
    state = State::DISMISS_BY_FADE;
}

void TutorialShaderScript::EndForRun()
{
    // Its timed move would pick a tile in the shop during the run.
    StopCoroutine(MainMenuController::cor);
    // A fade already under way is left to finish, as a new call would start it over.
    if (!Over(state))
        DismissByFade();
    GameManager::is_in_tutorial = false;
    if (SharedData::ShowTutorial())
        SharedData::SetShowTutorial(false);
}

bool TutorialShaderScript::OverlayVisible() const
{
    return gameObject().activeInHierarchy() && drawnAlpha_ > 0.0f;
}

// Depends on Update running, since MoveStoreToList is what brings the state to STORE_BIG. If the
// tour is already over, the wait is met at once and the next test ends the routine.
engine::Routine TutorialShaderScript::switchStateToBigStore()
{
    if (!Over(state))
        state = State::TRANSITION_STORE_STORE_BIG;
    // A purchase or a back move in the meantime ends the routine here.
    co_await engine::WaitUntil([this] { return state != State::TRANSITION_STORE_STORE_BIG; });
    if (state != State::STORE_BIG)
        co_return;
    co_await engine::WaitForSecondsRealtime(SelectAfterSeconds);
    // Tested again because the tour may have been dismissed during the 1.5 seconds.
    if (!Over(state))
    {
        if (ENGINE_CHECK(secondCharacter))
        {
            if (secondCharacter->toggle && !secondCharacter->toggle->isOn())
                secondCharacter->toggle->SetIsOn(true);
            else
                secondCharacter->CharacterCliked(true);
        }
        state = State::STORE_BIG_BUY;
    }
    // The spotlight waits on the buy button for the tap (the purchase moves
    // it on to the preview, a back move fades it).
}

const char* TutorialShaderScript::StateName(TUTORIAL_STATE s)
{
    // Ordered by the enum's numbers, where PREVIEW is 6 and BUY is 7. A new state needs an entry
    // here and a higher bound below.
    static constexpr const char* names[] = {"REWARD",          "TRANSITION_REWARD_STORE",
                                            "STORE",           "TRANSITION_STORE_STORE_BIG",
                                            "STORE_BIG",       "STORE_BIG_BUY",
                                            "PREVIEW",         "BUY",
                                            "DISMISS_BY_FADE", "NOTHING"};
    const int i = static_cast<int>(s);
    return i >= 0 && i < 10 ? names[i] : "?";
}

}  // namespace game
