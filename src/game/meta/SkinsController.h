#pragma once
// Runs the skins panel: the 42 tiles on pages (grids) of a horizontal scroll
// view, the big preview of the tile picked, the buy button with its price,
// the count of owned characters and the page dots. Any owned character that
// is picked becomes the active one at once: the cat wears it, its voice
// plays, and it is saved. A locked one is only previewed until bought.
//
// A flick (under 0.25 s and over 100 px) turns one page; any other drag
// snaps to the nearest page. Page turns scroll in real time, so they work
// while the game is stopped in the menu.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine
{
class Animator;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace game
{

class CharacterPreview;
class CharacterSelect;
class DotsController;
class DragHandler;
class PriceTagController;
class TutorialShaderScript;

class SkinsController : public engine::Component
{
public:
    static constexpr float FlickSeconds = 0.25f;
    static constexpr float FlickPixels = 100.0f;
    // Blend speed of a page turn: a turn lasts about 1 / 5 s.
    static constexpr float ScrollSpeed = 5.0f;
    static constexpr float FadeoutSeconds = 2.0f;
    static constexpr const char* ShowParameter = "Show";
    // How long the shortfall line stays up after a Buy without enough diamonds.
    static constexpr float ShortfallSeconds = 2.5f;

    struct ScrollContent
    {
        engine::Handle<engine::RectTransform> rect;
        int pos = 0;
    };

    engine::Handle<engine::ScrollRect> scrollView;
    std::vector<ScrollContent> scrollContents;
    int currentGrid = 0;
    engine::Handle<DotsController> dotsController;
    engine::Handle<engine::Text> UnlockedCharahters;
    engine::Event<> InsufficientGems;
    engine::Handle<engine::Animator> BuyButtonAnimator;
    engine::Handle<PriceTagController> PriceTag;
    engine::Handle<game::CharacterPreview> CharacterPreview;
    // The first run's spotlight, where the scene has one.
    engine::Handle<TutorialShaderScript> tutorialShaderScript;
    // Where the tutorial's spotlight points inside the shop.
    engine::Handle<engine::GameObject> buyButtonObject;
    // Shown in the buy button's place while an owned character is picked.
    engine::Handle<engine::GameObject> playHint;
    // "Diamonds missing: N", on a strip under the buy button at a shortfall.
    engine::Handle<engine::Text> shortfallText;
    std::vector<engine::Handle<CharacterSelect>> characterSelects;
    // The tile picked now (may be locked); survives the panel being hidden.
    // A static, so a handle: a reload takes the tile it was set to.
    static inline engine::Handle<CharacterSelect> selectedCharacter;
    // The last owned tile picked: the active character.
    engine::Handle<CharacterSelect> lastUnlockedSelected;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Every tile's CharacterClicked.
    void CharacterSelected(CharacterSelect& character);
    void BuySelectedCharacter();
    void NextGrid();
    void PreviousGrid();
    // The scroll view's DragHandler.OnDragEnd.
    void EndDrag(DragHandler& dragHandler);
    void WatchAdForGems();
    void PopulateScrollViewContent();
    engine::Routine fadeout();

    bool BuyShown() const;
    int GridCount() const { return static_cast<int>(scrollContents.size()); }
    // The content's x: minus the x of the grid in view.
    float ContentX() const;

private:
    CharacterSelect* FindActiveTile();
    void PutOn(CharacterSelect& character);
    // PutOn as the scene opens: a voice not made yet is left to the cat's
    // voice loader, which makes it once the menu is up.
    void PutOnAtStart(CharacterSelect& character);
    void ShowUnlockedCount();
    void ShowShortfall(int missing);
    engine::Routine HideShortfall();
    void ShortfallShown(bool shown);
    void SetContentX(float x);

    engine::RoutineHandle shortfallRoutine_{};
    // The index in scrollContents of the grid nearest to the view.
    std::size_t NearestGrid();
    void SetCurrentGrid();
    void ScrollTo(int grid);
    engine::Routine SmoothScroll(float startX, float targetX);
    void RunTutorialBuyHook();
    void SetBuyShown(bool shown);
};

}  // namespace game
