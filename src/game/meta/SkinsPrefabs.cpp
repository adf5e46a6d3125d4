/*
 * Builds the skins shop's objects in code and connects them. BuildSkinsPanel makes the preview and
 * buy button, then the card with its pages of tiles, then the SkinsController, and fills the
 * controller's fields with pointers to those parts. The builders hand their results back in the
 * Pages and Top structs, and Wire runs last, since its listeners need both the finished widgets
 * and the shop. Clicks, drags and scrolling then flow from the widgets into the controller, and
 * the controller's and preview's own events flow on to the GUI controller and the buy button's
 * animator.
 */
#include "game/meta/SkinsPrefabs.h"
#include "game/scene/SceneWiring.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/gameplay/CatSkins.h"
#include "game/meta/CharacterPreview.h"
#include "game/meta/CharacterSelect.h"
#include "game/meta/DotsController.h"
#include "game/meta/DragHandler.h"
#include "game/meta/PriceTagController.h"
#include "game/meta/ResetStateOnScroll.h"
#include "game/meta/SkinPrices.h"
#include "game/meta/SkinsAnimators.h"
#include "game/meta/SkinsController.h"
#include "game/ui/ButtonAnimController.h"
#include "game/ui/GUIController.h"
#include "game/ui/MainMenuController.h"
#include "game/ui/PanelAnimators.h"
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

constexpr Color kSoftInk{0.45f, 0.40f, 0.50f, 1.0f};

// The layout, in reference units. The top group (count, preview, buy
// button) hangs from the top edge and the card from the bottom edge, so a
// taller screen opens the gap between them and nothing else moves.
constexpr float kPreviewY = -285.0f;
// With its centre at -285 the preview spans -160 to -410 below the top edge. The buy button,
// centred at -470 and 104 high, starts at -418, so only 8 units part them: a larger preview needs
// a lower kBuyY.
constexpr float kPreviewSize = 250.0f;
constexpr float kBuyY = -470.0f;
constexpr Vector2 kBuySize{320.0f, 104.0f};
constexpr Vector2 kCardSize{600.0f, 720.0f};
constexpr float kCardY = 380.0f;  // its centre above the bottom edge
// Pages of 3 x 3 tiles: 42 skins make five pages, the last one of six.
constexpr int kColumns = 3;
// The 3 is the number of rows. It has to match the square page below, whose height is worked out
// from the columns alone.
constexpr int kPerPage = kColumns * 3;
constexpr float kCell = 136.0f;
constexpr float kLockBadge = 34.0f;
constexpr float kPreviewLockBadge = 60.0f;
constexpr float kSpacing = 12.0f;
// Three cells of 136 make 408, two gaps of 12 make 24, and the 18 is the grid's padding of 9 on
// both sides. A change to the padding in BuildPages must be made here too, or the tiles no longer
// fill the page exactly.
constexpr float kPage = kColumns * kCell + (kColumns - 1) * kSpacing + 18.0f;  // 450
constexpr float kViewY = 15.0f;
// 225 + 36 = 261, so an arrow 64 wide covers 229 to 293: just outside the page's edge at 225 and
// just inside the card's at 300.
constexpr float kArrowX = kPage * 0.5f + 36.0f;
constexpr float kArrowSize = 64.0f;
// The view ends at 15 - 225 = -210. Dots 28 high around -236 cover -222 to -250, and the video
// button below starts at -294 + 39 = -255, which leaves 5 units to spare.
constexpr float kDotsY = -236.0f;
constexpr float kDotSpacing = 44.0f;
constexpr float kVideoY = -294.0f;
constexpr Vector2 kVideoSize{360.0f, 78.0f};

// Gives the text in the language set at the time of the call. The result is a plain string with no
// tie to the term, so a label made from it does not follow a later change of language by itself.
std::string T(const char* term)
{
    return engine::Localization::Get(term);
}

// Unscaled time keeps these animations running at normal speed when the game's time scale is
// lowered or set to zero.
engine::Animator& AddAnimator(GameObject& o, std::shared_ptr<engine::AnimatorController> controller)
{
    auto& animator = o.AddComponent<engine::Animator>(std::move(controller));
    animator.SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    return animator;
}

// Made on the first call and kept for the rest of the program. The tiles and both page buttons
// share this one controller, so a change made to it reaches all of them, while each object has an
// Animator of its own.
std::shared_ptr<engine::AnimatorController> SharedButtonFeel()
{
    static std::shared_ptr<engine::AnimatorController> controller = PanelAnimators::ButtonFeel();
    return controller;
}

// A picture for decoration only: it is no raycast target, so a tap on it goes to whatever lies
// behind, such as the tile or button it is drawn on.
engine::Image& Picture(GameObject& parent, const std::string& name, const std::string& sprite,
                       Vector2 anchor, Vector2 position, Vector2 size)
{
    engine::Image& image = Kit::Sprite(parent, name, sprite);
    image.SetRaycastTarget(false);
    image.SetPreserveAspect(true);
    Kit::Place(image.gameObject(), anchor, position, size);
    return image;
}

// ---- one tile -----------------------------------------------------------------

// The price under a locked tile's picture: a diamond and the number.
GameObject& PriceMarks(GameObject& tile, int price)
{
    // One node holds both the badge and the price, so switching it on or off shows or hides all
    // the marks of a locked tile together.
    GameObject& marks = Kit::Node("Locked", tile);
    Kit::Fill(marks);
    // A badge on the tile's top left corner, on the frame: the cats look
    // right, so their hats and crowns are at the picture's top right, and
    // the selected tile's tick takes the other corner.
    Picture(marks, "Lock", "lock_badge", UiKit::TopLeft,
            {kLockBadge * 0.5f - 9.0f, 7.0f - kLockBadge * 0.5f}, {kLockBadge, kLockBadge});
    GameObject& tag = Kit::Node("PriceTag", marks);
    // The tag is 112 wide. The diamond takes 4 to 28 from its left edge, and the number's box, 76
    // wide and moved 10 right of the centre, runs from 28 to 104, so the two never overlap.
    Kit::Place(tag, UiKit::Bottom, {0.0f, 22.0f}, {kCell - 24.0f, 30.0f});
    engine::Image& plate = Kit::Flat(tag, "Plate", {0.11f, 0.06f, 0.15f, 0.55f});
    plate.SetRaycastTarget(false);
    Kit::Fill(plate.gameObject());
    Picture(tag, "Diamond", "icon_diamond", UiKit::Left, {16.0f, 0.0f}, {24.0f, 24.0f});
    engine::Text& text = Kit::Label(tag, "Price", std::to_string(price), 24, Kit::Cream);
    Kit::Place(text.gameObject(), UiKit::Centre, {10.0f, 1.0f}, {kCell - 60.0f, 30.0f});
    return marks;
}

// Makes one tile, dressed as locked and not selected. The sprites for the four states are stored
// on the CharacterSelect, so the look can change later without another search of the library.
CharacterSelect& Tile(GameObject& grid, const engine::Prefab& skin, engine::ToggleGroup& group)
{
    auto& library = engine::SpriteLibrary::Instance();
    GameObject& tile = Kit::Node("SkinTile_" + skin.name(), grid);
    auto& select = tile.AddComponent<CharacterSelect>();
    select.Template = skin;
    // The price follows from the number in the template's name, not from the tile's place in the
    // grid, so reordering the templates leaves the prices with their skins. It is set before
    // PriceMarks below reads it.
    select.Price = SkinPrices::For(CatSkins::SkinNumber(skin.name()));
    select.UnlockedCharacterPreview = library.Get(skin.name() + "_preview");
    select.UnlockedSelectedTile = library.Get("tile_unlocked_selected");
    select.UnlockedDeselectedTile = library.Get("tile_unlocked_deselected");
    select.LockedSelectedTile = library.Get("tile_locked_selected");
    select.LockedDeselectedTile = library.Get("tile_locked_deselected");

    // The two frames lie on top of each other and both stay active. Which one is seen depends on
    // alpha, and the selected frame starts at 0.
    engine::Image& deselected = Kit::Sprite(tile, "DeselectedTile", "tile_locked_deselected");
    Kit::Fill(deselected.gameObject());
    engine::Image& selected = Kit::Sprite(tile, "SelectedTile", "tile_locked_selected");
    Kit::Fill(selected.gameObject());
    selected.SetAlpha(0.0f);
    engine::Image& picture = Picture(tile, "Picture", skin.name() + "_preview", UiKit::Centre,
                                     {0.0f, 10.0f}, {104.0f, 104.0f});
    select.SelectedTile = &selected;
    select.DeselectedTile = &deselected;
    select.CharacterPreview = &picture;
    select.LockedMarks = &PriceMarks(tile, select.Price);

    auto& toggle = tile.AddComponent<engine::Toggle>();
    toggle.SetTransition(engine::Selectable::Transition::None);
    // The tile's state is drawn by CharacterSelect's frames, hence no transition on the toggle.
    // The group is the same for the tiles of all pages, so choosing one turns off the one chosen
    // before, even on another page.
    toggle.SetGroup(&group);
    select.toggle = &toggle;
    AddAnimator(tile, SharedButtonFeel());
    tile.AddComponent<ButtonAnimController>();
    tile.AddComponent<ResetStateOnScroll>();
    return select;
}

// ---- the pages, their buttons and dots ----------------------------------------------

struct Pages
{
    // Plain pointers to parts of the panel, with no ownership. BuildPages fills them for the
    // controller's fields and for Wire, and they are valid only as long as the panel's objects
    // live.
    engine::ScrollRect* scroll = nullptr;
    DotsController* dots = nullptr;
    std::vector<CharacterSelect*> tiles;
    GameObject* view = nullptr;
};

Pages BuildPages(GameObject& card, const std::vector<engine::Prefab>& templates)
{
    Pages p;
    // Division rounded up: 42 templates give (42 + 8) / 9 = 5 pages, 45 also give 5, and 46 give
    // 6. An empty list gives no pages.
    const int pages = (static_cast<int>(templates.size()) + kPerPage - 1) / kPerPage;

    // The view's name is the constant declared by ResetStateOnScroll, the component each tile
    // carries, so it should be changed there and not replaced by a literal here.
    GameObject& view = Kit::Node(ResetStateOnScroll::ScrollViewName, card);
    Kit::Place(view, UiKit::Centre, {0.0f, kViewY}, {kPage, kPage});
    // Takes the drags that start between the tiles.
    view.AddComponent<engine::Image>().SetColor(Color::clear());
    // The content is as wide as all the pages together; the mask cuts it to the one page that fits
    // the view.
    view.AddComponent<engine::RectMask2D>();
    p.view = &view;

    GameObject& content = Kit::Node("Content", view);
    auto& contentRect = *content.GetComponent<engine::RectTransform>();
    // Anchor and pivot are both at the left, so the content's position is 0 on the first page and
    // page n starts n x 450 into it. Five pages make it 2250 wide.
    contentRect.SetAnchors(UiKit::Left, UiKit::Left);
    contentRect.SetPivot(UiKit::Left);
    contentRect.SetAnchoredPosition({});
    contentRect.SetSizeDelta({kPage * pages, kPage});
    auto& group = content.AddComponent<engine::ToggleGroup>();

    for (int page = 0; page < pages; ++page)
    {
        GameObject& grid = Kit::Node("Grid_" + std::to_string(page + 1), content);
        auto& rect = *grid.GetComponent<engine::RectTransform>();
        rect.SetAnchors(UiKit::Left, UiKit::Left);
        rect.SetPivot(UiKit::Left);
        rect.SetAnchoredPosition({kPage * page, 0.0f});
        rect.SetSizeDelta({kPage, kPage});
        auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
        layout.SetCellSize({kCell, kCell});
        layout.SetSpacing({kSpacing, kSpacing});
        layout.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        layout.SetConstraintCount(kColumns);
        layout.SetPadding({9.0f, 9.0f, 9.0f, 9.0f});
        // Both limits are needed: the second ends a full page after nine tiles, the first ends the
        // last page early. With 42 templates the fifth page runs from 36 to 41. Tiles are added to
        // p.tiles in the templates' order.
        for (int i = page * kPerPage;
             i < static_cast<int>(templates.size()) && i < (page + 1) * kPerPage; ++i)
            p.tiles.push_back(&Tile(grid, templates[static_cast<std::size_t>(i)], group));
    }

    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.SetContent(&contentRect);
    scroll.SetHorizontal(true);
    scroll.SetVertical(false);
    // The shop turns the pages itself when a drag ends: no glide of its own.
    scroll.SetInertia(false);
    // It sits on the same object as the scroll view, and Wire looks for it there.
    view.AddComponent<DragHandler>();
    p.scroll = &scroll;

    // The dots: dot j's centre 10 + j x spacing from the row's left edge,
    // the row placed so that the dots sit centred under the pages.
    const float rowWidth = kDotSpacing * pages;
    // For five pages the row is 220 wide and the dots span 176. The row's x is 110 - 10 - 88 = 12,
    // which puts the first dot at -88 and the last at +88 from the card's centre.
    const float firstToLast = kDotSpacing * (pages - 1);
    GameObject& row = Kit::Node("PageDots", card);
    Kit::Place(row, UiKit::Centre,
               {rowWidth * 0.5f - DotsController::DotOffset - firstToLast * 0.5f, kDotsY},
               {rowWidth, 40.0f});
    for (int page = 0; page < pages; ++page)
    {
        engine::Image& dot = Kit::Sprite(row, "Dot_" + std::to_string(page + 1), "page_dot_off");
        dot.SetRaycastTarget(false);
        Kit::Place(dot.gameObject(), UiKit::Left,
                   {DotsController::DotOffset + kDotSpacing * page, 0.0f}, {28.0f, 28.0f});
        // The lit dot lies over the unlit one, inside a mask of its own size that clips anything
        // moved outside it.
        GameObject& mask = Kit::Node("Mask", dot.gameObject());
        Kit::Place(mask, UiKit::Centre, {}, {28.0f, 28.0f});
        mask.AddComponent<engine::RectMask2D>();
        Picture(mask, "Image", "page_dot_on", UiKit::Centre, {}, {28.0f, 28.0f});
    }
    // Added once the dots are in the row, so they are there from the controller's first moment.
    p.dots = &row.AddComponent<DotsController>();
    return p;
}

// A round arrow with a hit area a little larger than it.
engine::Button& PageButton(GameObject& card, const char* name, float x, bool flip)
{
    // The clear image gives the button its hit area of 70 x 104, since the arrow drawn on it takes
    // no taps.
    GameObject& object = Kit::Node(name, card);
    Kit::Place(object, UiKit::Centre, {x, kViewY}, {kArrowSize + 6.0f, kArrowSize + 40.0f});
    object.AddComponent<engine::Image>().SetColor(Color::clear());
    auto& button = object.AddComponent<engine::Button>();
    button.SetTransition(engine::Selectable::Transition::None);
    AddAnimator(object, SharedButtonFeel());
    object.AddComponent<ButtonAnimController>();
    // The arrow art points left; the next-page arrow is its mirror image,
    // on a child so the pressed look's scale does not undo the flip.
    engine::Image& arrow =
        Picture(object, "Arrow", "button_back", UiKit::Centre, {}, {kArrowSize, kArrowSize});
    if (flip)
        arrow.transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    return button;
}

// ---- the top group --------------------------------------------------------------

struct Top
{
    // Like Pages, these point into the panel and own nothing. price stays null if the buy button
    // has no "Caption" child, which BuildSkinsPanel checks with WIRING_NEED.
    game::CharacterPreview* preview = nullptr;
    engine::Animator* buyAnimator = nullptr;
    PriceTagController* price = nullptr;
    engine::Button* buy = nullptr;
    GameObject* buyObject = nullptr;
    GameObject* playHint = nullptr;
};

// Builds what hangs from the top edge. Only the preview's tap is connected here, as it needs
// nothing but the preview itself; the buy button has to wait for the shop.
Top BuildTop(GameObject& panel)
{
    Top t;
    engine::Image& plate = Kit::Sprite(panel, "PreviewPlate", "score_background");
    plate.SetRaycastTarget(false);
    Kit::Place(plate.gameObject(), UiKit::Top, {0.0f, kPreviewY - 4.0f},
               {kPreviewSize + 70.0f, kPreviewSize + 30.0f});

    engine::Image& image = Kit::Sprite(panel, "CharacterPreview", "cat_01_preview");
    image.SetPreserveAspect(true);
    Kit::Place(image.gameObject(), UiKit::Top, {0.0f, kPreviewY}, {kPreviewSize, kPreviewSize});
    auto& previewButton = image.gameObject().AddComponent<engine::Button>();
    previewButton.SetTransition(engine::Selectable::Transition::None);
    // As on the tiles: a badge on the top left corner, over the plate's edge.
    engine::Image& lock = Picture(image.gameObject(), "Lock", "lock_badge", UiKit::TopLeft,
                                  {-4.0f, 4.0f}, {kPreviewLockBadge, kPreviewLockBadge});
    // Starts hidden, unlike the badges on the tiles.
    lock.gameObject().SetActive(false);
    auto& preview = image.gameObject().AddComponent<game::CharacterPreview>();
    preview.Image = &image;
    preview.animator = &AddAnimator(image.gameObject(), SkinsAnimators::Preview());
    // The listener keeps a bare pointer. Button and preview are components of the same object, so
    // neither outlives the other.
    game::CharacterPreview* p = &preview;
    previewButton.onClick().AddListener([p] { p->TryStartGame(); });
    t.preview = p;

    // The animator is on the holder and the button is its child. The button can then be switched
    // off while the object that carries the animator stays active.
    GameObject& holder = Kit::Node("BuyButtonHolder", panel);
    Kit::Place(holder, UiKit::Top, {0.0f, kBuyY}, kBuySize);
    t.buyAnimator = &AddAnimator(holder, SkinsAnimators::BuyButton());
    // No click action is given because the shop does not exist yet; Wire adds it. The "0" is
    // replaced through the price tag.
    engine::Button& buy = Kit::Pill(holder, "BuyButton", "button_pill_orange", "0", {}, kBuySize,
                                    nullptr, "icon_diamond");
    t.buy = &buy;
    t.buyObject = &buy.gameObject();
    // Pill returns only the button, so its text is found by name among the children. The tag's
    // animator goes on the caption, apart from the one on the holder, so the price can move
    // without moving the button.
    for (engine::Transform* child : buy.transform().children())
        if (child->gameObject().name() == "Caption")
        {
            auto& tag = child->gameObject().AddComponent<PriceTagController>();
            tag.priceText = child->gameObject().GetComponent<engine::Text>();
            WIRING_NEED(tag.priceText);
            tag.animator = &AddAnimator(child->gameObject(), SkinsAnimators::PriceTag());
            t.price = &tag;
        }
    buy.gameObject().SetActive(false);
    // The hint has the same centre and height as the buy button, so the two are meant to take
    // turns. The button starts hidden and the hint visible, and the shop gets both objects.
    engine::Text& hint =
        Kit::Label(panel, "PlayHint", T("Skins/TapToPlay"), 32, {1.0f, 0.97f, 0.92f, 0.8f},
                   engine::TextAnchor::MiddleCenter, false);
    Kit::Place(hint.gameObject(), UiKit::Top, {0.0f, kBuyY}, {560.0f, kBuySize.y});
    t.playHint = &hint.gameObject();
    return t;
}

// Under the buy button, on a dark strip: how many diamonds a Buy was short of.
engine::Text& ShortfallLine(GameObject& panel)
{
    constexpr Vector2 size{480.0f, 54.0f};
    engine::Image& strip = Kit::Flat(panel, "Shortfall", UiKit::Dim);
    strip.SetRaycastTarget(false);
    // The button's lower edge is at -522, and the strip's centre lies 24 below that, at -546.
    // Being 54 high, it tucks 3 units under the button.
    Kit::Place(strip.gameObject(), UiKit::Top, {0.0f, kBuyY - kBuySize.y * 0.5f - 24.0f}, size);
    engine::Text& line =
        Kit::Label(strip.gameObject(), "ShortfallText", "", 30, {1.0f, 0.83f, 0.45f, 1.0f});
    Kit::Place(line.gameObject(), UiKit::Centre, {}, size - Vector2{20.0f, 6.0f});
    line.SetBestFit(true);
    line.SetMaxSize(30);
    line.SetMinSize(20);
    // The strip is hidden, not the text returned. Whoever shows the line must switch on its
    // parent, or the text stays unseen.
    strip.gameObject().SetActive(false);
    return line;
}

// The text is only a first filling. It is aligned to the right, so a longer count grows to the
// left, away from the card's edge.
engine::Text& CountLabel(GameObject& card)
{
    engine::Text& count = Kit::Label(card, "UnlockedCharahters", "1/42", 34, kSoftInk,
                                     engine::TextAnchor::MiddleRight);
    Kit::Place(count.gameObject(), UiKit::Top, {kCardSize.x * 0.5f - 100.0f, -70.0f},
               {120.0f, 60.0f});
    return count;
}

// The button and the notice take the same spot, with only the button active at first. The
// component that holds both sits on the card, so it stays active whichever of them is hidden. The
// click keeps the shop's pointer, so the shop must exist before this call and live as long as the
// button.
GameObject* VideoOffer(GameObject& card, SkinsController* shop)
{
    GameObject& video =
        Kit::Pill(
            card, "SkinsVideoButton", "button_pill_orange", T("Shop/VideoButton"), {0.0f, kVideoY},
            kVideoSize, [shop] { shop->WatchAdForGems(); }, "button_video")
            .gameObject();
    engine::Text& unavailable = Kit::Label(card, "VideoUnavailable", T("Shop/VideoUnavailable"), 28,
                                           kSoftInk, engine::TextAnchor::MiddleCenter, false);
    Kit::Place(unavailable.gameObject(), UiKit::Centre, {0.0f, kVideoY}, {540.0f, kVideoSize.y});
    unavailable.gameObject().SetActive(false);
    auto& standIn = card.AddComponent<VideoUnavailableLabel>();
    standIn.videoButton = &video;
    standIn.label = &unavailable.gameObject();
    return &video;
}

// Connects the widgets to the shop. Listeners capture pointers to the components and never the
// Pages or Top structs, which are locals of BuildSkinsPanel and gone when it returns. It must run
// once per panel: a second run would add each listener again and, for instance, turn two pages per
// tap.
void Wire(SkinsController& shop, const Pages& pages, const Top& top, engine::Button& previous,
          engine::Button& next, GUIController& gui)
{
    SkinsController* s = &shop;
    for (CharacterSelect* tile : pages.tiles)
        tile->CharacterClicked.AddListener([s](CharacterSelect& c) { s->CharacterSelected(c); });
    top.buy->onClick().AddListener([s] { s->BuySelectedCharacter(); });
    previous.onClick().AddListener([s] { s->PreviousGrid(); });
    next.onClick().AddListener([s] { s->NextGrid(); });
    auto* drag = pages.view->GetComponent<DragHandler>();
    if (WIRING_NEED(drag))
        drag->OnDragEnd.AddListener([s](DragHandler& d) { s->EndDrag(d); });
    // Two pointers only: the scroll view calls this every frame it moves, and
    // a bigger capture would be copied to the heap each time.
    DotsController* dots = pages.dots;
    engine::ScrollRect* scroll = pages.scroll;
    pages.scroll->onValueChanged().AddListener([dots, scroll](engine::Vector2)
                                               { dots->OnScroll(*scroll); });
    GUIController* g = &gui;
    shop.InsufficientGems.AddListener([g] { g->TriggerUnsufficientGemsAnim(); });
    // An owned character's preview starts a run, as Play on the menu does.
    // The menu's controller is set on the screens' controller after this
    // panel is built: it is asked for when the preview is tapped.
    top.preview->PlayIfUnlocked.AddListener([g] { g->MainMenu->Play(); });
    // The preview knows nothing of the buy button: it raises an event, and the trigger is set here
    // on the holder's animator.
    engine::Animator* buyAnimator = top.buyAnimator;
    top.preview->ShakeBuyButton.AddListener(
        [buyAnimator] { buyAnimator->SetTrigger(SkinsAnimators::ShakeTrigger); });
}
}  // namespace

// Children are added from back to front, beginning with the dim backdrop. The shop's fields are
// filled before Wire, so no listener can reach a shop that is half set up.
SkinsPanelParts BuildSkinsPanel(GameObject& panel, GUIController& gui,
                                const std::vector<engine::Prefab>& characters)
{
    Kit::Backdrop(Kit::Flat(panel, "Dim", UiKit::Dim).gameObject());
    Top top = BuildTop(panel);
    GameObject& card = Kit::Card(panel, "Card", {0.0f, 0.0f}, kCardSize, T("Skins/Title"));
    // Places the card a second time, now from the bottom edge; this replaces the position passed
    // to Card.
    Kit::Place(card, UiKit::Bottom, {0.0f, kCardY}, kCardSize);
    engine::Text& count = CountLabel(card);
    Pages pages = BuildPages(card, characters);
    engine::Button& previous = PageButton(card, "PreviousPageButton", -kArrowX, false);
    engine::Button& next = PageButton(card, "NextPageButton", kArrowX, true);

    GameObject& controllerObject = Kit::Node("SkinsController", panel);
    auto& shop = controllerObject.AddComponent<SkinsController>();
    shop.scrollView = pages.scroll;
    shop.dotsController = pages.dots;
    shop.UnlockedCharahters = &count;
    shop.BuyButtonAnimator = top.buyAnimator;
    shop.PriceTag = top.price;
    shop.CharacterPreview = top.preview;
    shop.buyButtonObject = top.buyObject;
    shop.playHint = top.playHint;
    // The shop is given the text, whose parent is the hidden strip.
    shop.shortfallText = &ShortfallLine(panel);
    WIRING_NEED(shop.PriceTag);

    SkinsPanelParts parts;
    parts.videoButton = VideoOffer(card, &shop);
    Wire(shop, pages, top, previous, next, gui);
    return parts;
}

}  // namespace game
