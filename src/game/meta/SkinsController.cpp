/*
 * Runs the skins shop from the tiles found on the scroll view's pages. Awake reads which tiles are
 * owned, picks the active one and records the pages; OnEnable relies on both to reopen on the
 * active skin. A pick goes through CharacterSelected, which dresses the cat or offers the price,
 * and BuySelectedCharacter turns the picked tile into an owned, active one. Two handles carry the
 * state between them: the tile picked, possibly locked, and the last owned one. Paging moves the
 * content's x, which is minus the x of the page in view.
 */
#include "game/meta/SkinsController.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/audio/CharacterVoiceLoader.h"
#include "game/audio/MainMixerController.h"
#include "game/audio/SoundBank.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/core/SharedData.h"
#include "game/gameplay/Cat.h"
#include "game/gameplay/CatSkins.h"
#include "game/meta/CharacterPreview.h"
#include "game/meta/CharacterSelect.h"
#include "game/meta/DotsController.h"
#include "game/meta/DragHandler.h"
#include "game/meta/PriceTagController.h"
#include "game/services/AdsController.h"
#include "game/services/ServiceClients.h"
#include "game/tutorial/TutorialShaderScript.h"
#include "game/ui/MainMenuController.h"
#include "platform/IAnalytics.h"

namespace game
{
using State = TutorialShaderScript::TUTORIAL_STATE;

// ---- creation and opening ---------------------------------------------------------

void SkinsController::Awake()
{
    characterSelects.clear();
    if (ENGINE_CHECK(scrollView) && ENGINE_CHECK(scrollView->content()))
        for (engine::Transform* grid : scrollView->content()->transform().children())
            for (engine::Transform* tile : grid->children())
                if (auto* c = tile->gameObject().GetComponent<CharacterSelect>())
                    characterSelects.emplace_back(c);
    // Counted afresh: the count is static and a reloaded scene reads the tiles again.
    SharedData::CharachtersUnlocked = 1;
    for (const engine::Handle<CharacterSelect>& tile : characterSelects)
    {
        tile->Unlocked = SharedData::IsCharacterUnlocked(tile->CharacterName());
        if (tile->Unlocked)
            tile->ChangeSpriteToUnlocked();
    }
    CharacterSelect* active = FindActiveTile();
    // Set before the toggle is switched on below, so a CharacterSelected call for this tile
    // returns at once instead of saving and dressing the cat again.
    selectedCharacter = active;
    lastUnlockedSelected = active;
    if (active)
    {
        PutOnAtStart(*active);
        if (ENGINE_CHECK(active->toggle))
            active->toggle->SetIsOn(true);
    }
    PopulateScrollViewContent();
    // PopulateScrollViewContent has just updated the layouts, so the first page's x can be read.
    // The view starts on that page; OnEnable then turns it to the active skin's page.
    if (!scrollContents.empty())
        SetContentX(-scrollContents.front().rect->anchoredPosition().x);
    ShowUnlockedCount();
}

// The saved active character, when it names an owned tile; else the first
// character, which is always owned (a damaged or edited save must not leave
// the shop without an active tile, or the cat in a locked skin).
CharacterSelect* SkinsController::FindActiveTile()
{
    const std::string saved = SharedData::ActiveCharacter();
    for (const engine::Handle<CharacterSelect>& tile : characterSelects)
        if (tile->CharacterName() == saved && tile->Unlocked)
            return tile.Get();
    for (const engine::Handle<CharacterSelect>& tile : characterSelects)
        if (tile->CharacterName() == SharedData::DefaultCharacter)
        {
            engine::Log::Warning("Skins: saved active character \"" + saved +
                                 "\" is no owned skin; \"" + SharedData::DefaultCharacter +
                                 "\" is active");
            // The save is corrected as well, so the next start finds an owned name there.
            SharedData::SetActiveCharacter(SharedData::DefaultCharacter);
            return tile.Get();
        }
    // No tile has the default name either: the first tile is used without a look at whether it is
    // owned, and the save is left alone. Null comes back when there are no tiles.
    return characterSelects.empty() ? nullptr : characterSelects.front().Get();
}

void SkinsController::PopulateScrollViewContent()
{
    scrollContents.clear();
    if (!ENGINE_CHECK(scrollView) || !ENGINE_CHECK(scrollView->content()))
        return;
    // Grows only when an entry is added, so an entry's pos is also its index in scrollContents.
    // currentGrid holds a pos and ScrollTo uses it as an index.
    int pos = 0;
    for (engine::Transform* child : scrollView->content()->transform().children())
        if (auto* rect = child->gameObject().GetComponent<engine::RectTransform>())
            scrollContents.push_back({rect, pos++});
    // Positions are read from these rects right after this method, so the layouts must be up to
    // date before it returns.
    engine::Canvas::UpdateAllLayouts();
}

void SkinsController::OnEnable()
{
    CharacterSelect* active = lastUnlockedSelected.Get();
    if (active && active->transform().parent())
    {
        // The page is matched by its object's name, so page names must differ; with two alike the
        // later one would win.
        const std::string& page = active->transform().parent()->gameObject().name();
        for (const ScrollContent& grid : scrollContents)
            if (grid.rect->gameObject().name() == page)
                SetContentX(-grid.rect->anchoredPosition().x);
    }
    // Comes after the content has been moved, since it works out the page from the content's x.
    SetCurrentGrid();
    if (ENGINE_CHECK(dotsController) && ENGINE_CHECK(scrollView))
        dotsController->OnScroll(*scrollView);
    // The buy button starts hidden each time the panel opens.
    if (ENGINE_CHECK(playHint))
        playHint->SetActive(!BuyShown());
    if (!active)
        return;
    // A locked character browsed earlier gives way to the active one.
    if (selectedCharacter && ENGINE_CHECK(selectedCharacter->toggle))
        selectedCharacter->toggle->SetIsOn(false);
    // The picture is set directly, without the swap animation. `next` gets the same sprite, so a
    // swap still to come can't bring back the locked character browsed before.
    if (ENGINE_CHECK(CharacterPreview) && ENGINE_CHECK(CharacterPreview->Image) &&
        ENGINE_CHECK(active->CharacterPreview))
    {
        CharacterPreview->next = active->CharacterPreview->sprite();
        CharacterPreview->Image->SetSprite(CharacterPreview->next);
    }
    if (ENGINE_CHECK(active->toggle))
        active->toggle->SetIsOn(true);
}

// selectedCharacter is static and outlives this object. It is cleared only when it points to one
// of this controller's own tiles, so a tile set by another scene's controller is kept.
void SkinsController::OnDestroy()
{
    // The tiles go with the scene: keep no pointer into it.
    for (const engine::Handle<CharacterSelect>& tile : characterSelects)
        if (selectedCharacter.Get() == tile.Get())
            selectedCharacter = nullptr;
}

// ---- picking and buying -------------------------------------------------------------

void SkinsController::CharacterSelected(CharacterSelect& character)
{
    // Picking the same tile again does nothing, so the cat isn't dressed and the preview isn't
    // swapped a second time.
    if (&character == selectedCharacter)
        return;
    selectedCharacter = &character;
    if (character.Unlocked)
    {
        // A locked tile skips this block: lastUnlockedSelected and the save go on naming the owned
        // skin, which is what OnEnable returns to.
        lastUnlockedSelected = &character;
        SharedData::SetActiveCharacter(character.CharacterName());
        PutOn(character);
    }
    if (ENGINE_CHECK(CharacterPreview))
    {
        // Must be set before the trigger below, because the animation puts this sprite up partway
        // through.
        CharacterPreview->next = ENGINE_CHECK(character.CharacterPreview)
                                     ? character.CharacterPreview->sprite()
                                     : nullptr;
        CharacterPreview->TriggerSpriteSwap();
        CharacterPreview->SetUnlocked(character.Unlocked);
    }
    if (!character.Unlocked && ENGINE_CHECK(PriceTag))
    {
        // Asks for the button's state before SetBuyShown changes it. Going from one locked skin to
        // another flips the visible number; coming from an owned one the tag is hidden, so the
        // price is written at once.
        if (BuyShown())
            PriceTag->SwitchPrice(character.Price);
        else
            PriceTag->SetPriceAtOnce(character.Price);
    }
    SetBuyShown(!character.Unlocked);
}

void SkinsController::BuySelectedCharacter()
{
    CharacterSelect* character = selectedCharacter.Get();
    // The button is hidden for an owned character; a stray press never charges twice.
    if (!character || character->Unlocked)
        return;
    const int price = character->Price;
    // A balance equal to the price is enough. With 75 diamonds and a price of 100 the purchase
    // stops here and the line reports 25 missing.
    if (SharedData::Diamonds() < price)
    {
        // Said, not guided: a shortfall leaves the tutorial's spotlight alone.
        InsufficientGems.Invoke();
        ShowShortfall(price - SharedData::Diamonds());
        return;
    }
    // Runs once the purchase is certain, so a press without enough diamonds leaves the tutorial's
    // state as it was.
    RunTutorialBuyHook();
    const std::string& name = character->CharacterName();
    engine::Log::Info("EVENT_TRACK spending gems for skins");
    if (ServiceClients::analytics)
        ServiceClients::analytics->SendAttributionEvent("spending_gems_skins",
                                                        {{"price", std::to_string(price)},
                                                         {"description", "buying character"},
                                                         {"name", name}});
    // The skin is saved before the diamonds are taken: a process killed
    // between the two writes leaves the player the skin, never the loss.
    SharedData::UnlockCharacter(name);
    SharedData::SetActiveCharacter(name);
    // With a player the diamonds are spent through it, so its own count changes too; without one
    // the saved balance is lowered directly.
    if (Player* player = GameManager::Player())
    {
        // The saved balance is the one checked above; spend from it.
        player->SetDiamonds(SharedData::Diamonds());
        player->DecreaseDiamondsAmount(price);
    }
    else
        SharedData::SetDiamonds(SharedData::Diamonds() - price);
    // The tile follows the save from here on. Once this flag is set, a further press ends at the
    // check at the top.
    character->Unlocked = true;
    character->ChangeSpriteToUnlocked();
    lastUnlockedSelected = character;
    PutOn(*character);
    SetBuyShown(false);
    ShowUnlockedCount();
    if (ENGINE_CHECK(CharacterPreview))
        CharacterPreview->SetUnlocked(true);
    if (ServiceClients::analytics)
        ServiceClients::analytics->SendEngineEvent(
            "Character_purchase",
            {{"character_name", name}, {"buy_order", SharedData::CharachtersUnlocked}});
}

void SkinsController::RunTutorialBuyHook()
{
    // `can` lets the hook through once: it is lowered at the end, so later purchases stop here
    // until it is raised again. The purchase itself goes on either way.
    if (!TutorialShaderScript::can)
    {
        engine::Log::Error("aha!");
        return;
    }
    // The spotlight wired in the scene comes first, then the static one. With neither, the
    // coroutine is still stopped and `can` still lowered.
    TutorialShaderScript* spotlight = tutorialShaderScript
                                          ? tutorialShaderScript.Get()
                                          : TutorialShaderScript::tutorialShaderScriptStatic.Get();
    if (spotlight)
        spotlight->state = State::PREVIEW;
    StopCoroutine(MainMenuController::cor);
    TutorialShaderScript::can = false;
}

void SkinsController::ShowShortfall(int missing)
{
    if (!ENGINE_CHECK(shortfallText))
        return;
    shortfallText->SetText(
        engine::Localization::Get("Skins/DiamondsMissing", {{"COUNT", std::to_string(missing)}}));
    ShortfallShown(true);
    // A second press starts the wait afresh. With presses at 0 s and 2 s the line goes at 4.5 s;
    // were the first routine left running, it would hide the new line at 2.5 s.
    if (shortfallRoutine_)
        StopCoroutine(shortfallRoutine_);
    shortfallRoutine_ = StartCoroutine(HideShortfall());
}

engine::Routine SkinsController::HideShortfall()
{
    // Counted in real time, so the line also goes away while the game's time is stopped. The
    // handle is cleared at the end, so the next shortfall finds no old routine to stop.
    co_await engine::WaitForSecondsRealtime(ShortfallSeconds);
    ShortfallShown(false);
    shortfallRoutine_ = {};
}

// The line and the strip it sits on.
void SkinsController::ShortfallShown(bool shown)
{
    // The strip is taken to be the text's direct parent and is switched as a whole, so another
    // object put between them would be switched in its place.
    engine::Transform* strip =
        ENGINE_CHECK(shortfallText) ? shortfallText->transform().parent() : nullptr;
    if (ENGINE_CHECK(strip))
        strip->gameObject().SetActive(shown);
}

void SkinsController::PutOn(CharacterSelect& character)
{
    // The cat and the sound bank are handled apart, so a scene with just one of them still gets
    // its half.
    if (Cat* cat = GameManager::Cat())
        cat->ChooseCat(character);
    if (SoundBank* bank = MainMixerController::SoundBank())
        bank->CharacterJump = character.CharacterSounds();
}

void SkinsController::PutOnAtStart(CharacterSelect& character)
{
    Cat* cat = GameManager::Cat();
    // With no cat, or a cat without a loader, nothing would make the voice later, so the full
    // PutOn is done now.
    auto* loader = cat ? cat->GetComponent<CharacterVoiceLoader>() : nullptr;
    if (!loader)
    {
        PutOn(character);
        return;
    }
    cat->ChooseCat(character);
    // Only the skin's number is handed over; the sound bank's CharacterJump is not touched here.
    loader->skinNumber = CatSkins::SkinNumber(character.CharacterName());
}

void SkinsController::ShowUnlockedCount()
{
    if (ENGINE_CHECK(UnlockedCharahters))
        UnlockedCharahters->SetText(std::to_string(SharedData::CharachtersUnlocked) + "/" +
                                    std::to_string(SharedData::TotalCharachters));
}

void SkinsController::SetBuyShown(bool shown)
{
    // The button and the play hint share one place, so they are switched together, one on and the
    // other off.
    if (ENGINE_CHECK(BuyButtonAnimator))
        BuyButtonAnimator->SetBool(ShowParameter, shown);
    if (ENGINE_CHECK(playHint))
        playHint->SetActive(!shown);
}

bool SkinsController::BuyShown() const
{
    // The animator's own bool is the one record of whether the button is up; without an animator
    // it counts as hidden.
    return ENGINE_CHECK(BuyButtonAnimator) && BuyButtonAnimator->GetBool(ShowParameter);
}

void SkinsController::WatchAdForGems()
{
    if (AdsController* ads = AdsController::Instance())
        ads->ShowRewardedVideo(AdsController::RewardedVidType::gemsForAd);
}

engine::Routine SkinsController::fadeout()
{
    // Waits in real time, and the spotlight is looked up after the wait, so one that has changed
    // meanwhile is the one dismissed.
    co_await engine::WaitForSecondsRealtime(FadeoutSeconds);
    TutorialShaderScript::valEnlarge = 0.0f;
    TutorialShaderScript* spotlight = tutorialShaderScript
                                          ? tutorialShaderScript.Get()
                                          : TutorialShaderScript::tutorialShaderScriptStatic.Get();
    if (spotlight)
        spotlight->state = State::DISMISS_BY_FADE;
}

// ---- paging ---------------------------------------------------------------------------

float SkinsController::ContentX() const
{
    return ENGINE_CHECK(scrollView) && ENGINE_CHECK(scrollView->content())
               ? scrollView->content()->anchoredPosition().x
               : 0.0f;
}

void SkinsController::SetContentX(float x)
{
    if (!ENGINE_CHECK(scrollView) || !ENGINE_CHECK(scrollView->content()))
        return;
    engine::RectTransform* content = scrollView->content();
    // The whole position is read first so that y keeps its value.
    engine::Vector2 p = content->anchoredPosition();
    p.x = x;
    content->SetAnchoredPosition(p);
}

std::size_t SkinsController::NearestGrid()
{
    // A page is in view when the content's x plus the page's x is 0, and the page closest to that
    // wins. With the content at -1300 and pages at 0, 1080 and 2160 the distances are 1300, 220
    // and 860, so the result is 1. A tie keeps the earlier page. An empty list also gives 0, so
    // callers check for that before indexing.
    const float c = ContentX();
    std::size_t best = 0;
    for (std::size_t i = 1; i < scrollContents.size(); ++i)
        if (std::fabs(c + scrollContents[i].rect->anchoredPosition().x) <
            std::fabs(c + scrollContents[best].rect->anchoredPosition().x))
            best = i;
    return best;
}

void SkinsController::SetCurrentGrid()
{
    if (!scrollContents.empty())
        currentGrid = scrollContents[NearestGrid()].pos;
}

void SkinsController::NextGrid()
{
    if (currentGrid + 1 < GridCount())
        ++currentGrid;
    // Called on the last page too: the index stays, but content dragged past the end is brought
    // back. PreviousGrid does the same at the first page.
    ScrollTo(currentGrid);
}

void SkinsController::PreviousGrid()
{
    if (currentGrid - 1 >= 0)
        --currentGrid;
    ScrollTo(currentGrid);
}

void SkinsController::ScrollTo(int grid)
{
    // Also covers a shop without pages, where currentGrid is 0 and so is the count.
    if (grid < 0 || grid >= GridCount())
        return;
    const float target = -scrollContents[static_cast<std::size_t>(grid)].rect->anchoredPosition().x;
    StartCoroutine(SmoothScroll(ContentX(), target));
}

void SkinsController::EndDrag(DragHandler& dragHandler)
{
    // Start minus end, so a finger going from 600 to 450 gives 150 and turns to the next page.
    // Both limits are strict: a drag of exactly 100 px snaps instead.
    const float dx = dragHandler.BeginDrag.x - dragHandler.EndDrag.x;
    if (dragHandler.DeltaTime < FlickSeconds && std::fabs(dx) > FlickPixels)
    {
        if (dx > 0.0f)
            NextGrid();  // the finger moved left: the next page comes in from the right
        else
            PreviousGrid();
        return;
    }
    if (scrollContents.empty())
        return;
    const ScrollContent& nearest = scrollContents[NearestGrid()];
    // Stored as well as scrolled to, so the next flick counts from the page the view settles on.
    currentGrid = nearest.pos;
    StartCoroutine(SmoothScroll(ContentX(), -nearest.rect->anchoredPosition().x));
}

engine::Routine SkinsController::SmoothScroll(float startX, float targetX)
{
    float t = 0.0f;
    float lastSet = startX;
    do
    {
        // From t = 1 on, the target itself is assigned, not a computed value, so the exact float
        // comparison below is sure to end the loop. At 60 frames a second t grows by about 0.083 a
        // frame, so a turn takes about 12 steps. When start and target are equal the loop ends
        // after one.
        lastSet = t >= 1.0f ? targetX : startX + (targetX - startX) * t;
        SetContentX(lastSet);
        t += ScrollSpeed * engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame();
    } while (lastSet != targetX);
}

}  // namespace game
