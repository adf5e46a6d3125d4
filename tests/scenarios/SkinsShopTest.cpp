// The skins shop in the real game scene, headless: what a fresh install
// shows, picking owned and locked characters, buying at the edge of the
// balance, paging by buttons and by drags through the real input path,
// reopening, the buy order, and saved data that names no owned character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkinsShopFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/audio/MainMixerController.h"
#include "game/audio/SoundBank.h"
#include "game/core/SharedData.h"
#include "game/meta/CharacterPreview.h"
#include "game/meta/DotsController.h"
#include "game/meta/DragHandler.h"
#include "game/ui/GUIController.h"
#include "game/ui/GemCount.h"
#include "game/world/AutoplayBot.h"
#include "game/world/Ground.h"
#include "game/world/Spawner.h"

namespace
{
using engine::PlayerPrefs;
using game::SharedData;
using skins_test::SkinsShopScene;

// Adds to the scene fixture readers for three separate traces of one choice: the name in the saved
// data, the digits on the gem counter and the sprite in the preview. Tests compare these with the
// Skins() dump, so a change that reaches the shop's own state but not the save or the screen
// fails.
class SkinsShop : public SkinsShopScene
{
protected:
    std::string SavedActive() const { return SharedData::ActiveCharacter(); }
    std::string CounterText() const { return game::GameManager::GemCount()->gemCounter->text(); }
    std::string PreviewSprite() const
    {
        // A missing image or sprite reads as an empty string, so a test comparing it with a sprite
        // name reports a mismatch instead of dereferencing null.
        auto* image = Shop().CharacterPreview->Image.Get();
        return image && image->sprite() ? image->sprite()->name() : "";
    }
    // Turns pages with the button until `grid` is shown.
    void PageTo(int grid)
    {
        // The direction is chosen anew from currentGrid before each tap. Five pages need at most
        // four turns, so ten taps are ample, and the guard ends the loop if a button no longer
        // turns the page.
        for (int guard = 0; Shop().currentGrid != grid && guard < 10; ++guard)
            Tap(Shop().currentGrid < grid ? "NextPageButton" : "PreviousPageButton");
        ASSERT_EQ(Shop().currentGrid, grid);
    }
};

TEST_F(SkinsShop, AFreshInstallShowsOneOfFortyTwoWithTheFirstCatActiveOnItsPage)
{
    // No save is written beforehand, so everything read below comes from the game's own defaults.
    Open(SharedData::DefaultDiamonds);
    OpenShop();
    // One snapshot serves all the checks below because nothing is tapped in between; a dump taken
    // before a tap would be stale after it.
    const nlohmann::json s = Skins();
    EXPECT_EQ(s["active"], "cat_01");
    EXPECT_EQ(s["selected"], "cat_01");
    EXPECT_EQ(s["unlockedCount"], 1);
    // The whole array is compared, so an extra owned name fails here even if the count beside it
    // were right.
    EXPECT_EQ(s["unlocked"], nlohmann::json::array({"cat_01"}));
    EXPECT_EQ(s["currentGrid"], 0);
    EXPECT_EQ(s["grids"], 5);
    EXPECT_FALSE(s["buyShown"]);
    EXPECT_EQ(engine::GameObject::Find("UnlockedCharahters")->GetComponent<engine::Text>()->text(),
              "1/42");
    EXPECT_EQ(CatSkin(), "cat_01(Clone)");
    EXPECT_EQ(PreviewSprite(), "cat_01_preview");
    EXPECT_TRUE(Tile("cat_01").toggle->isOn());
    // Tiles of all five pages are looked up while the first page is shown. The number is padded to
    // two digits, so 7 gives SkinTile_cat_07.
    for (int n = 1; n <= 42; ++n)
    {
        char name[32];
        std::snprintf(name, sizeof name, "SkinTile_cat_%02d", n);
        EXPECT_NE(engine::GameObject::Find(name), nullptr) << name;
    }
}

TEST_F(SkinsShop, TheShopOpensOnThePageOfTheSavedActiveCharacter)
{
    Open(0,
         []
         {
             // Both entries are needed: ownership is an int of 1 under the character's own name,
             // and the active choice is a separate string. An active name without its ownership
             // entry falls back to cat_01, as SkinsDamagedSave checks.
             PlayerPrefs::SetInt("cat_14", 1);
             PlayerPrefs::SetString(SharedData::ACTIVE_CHARACTER, "cat_14");
         });
    OpenShop();
    EXPECT_EQ(Skins()["active"], "cat_14");
    EXPECT_EQ(Skins()["currentGrid"], 1) << "tiles 10 to 18 are on the second page";
    // The save names one owned character, yet two are counted: cat_01 is owned without an entry.
    EXPECT_EQ(Skins()["unlockedCount"], 2);
    // The content moves against the page: a page lying at x inside the content is in view when the
    // content itself stands at -x.
    EXPECT_FLOAT_EQ(Shop().ContentX(), -Shop().scrollContents[1].rect->anchoredPosition().x);
    EXPECT_EQ(CatSkin(), "cat_14(Clone)");
}

TEST_F(SkinsShop, PickingOwnedAndLockedTilesAndPickingTheSameTileAgain)
{
    Open(SharedData::DefaultDiamonds, [] { PlayerPrefs::SetInt("cat_03", 1); });
    OpenShop();
    // The object's address is kept, not its name, because a skin destroyed and made again would
    // carry the same cat_01(Clone) name and hide the needless swap.
    engine::GameObject* skinBefore =
        &game::GameManager::Cat()->transform().GetChild(0)->gameObject();

    // The selected tile again: nothing changes, not even the cat's skin object.
    Tap("SkinTile_cat_01");
    EXPECT_EQ(&game::GameManager::Cat()->transform().GetChild(0)->gameObject(), skinBefore);
    EXPECT_EQ(Skins()["selected"], "cat_01");
    EXPECT_FALSE(Skins()["buyShown"]);

    struct Case
    {
        const char* tile;
        const char* selected;
        const char* active;  // in the dump, saved, and worn by the cat
        bool buyShown;
        int price;  // on the buy button when shown
        const char* preview;
    };
    // The rows run in sequence in one open shop, so each expected active name depends on the rows
    // above it. cat_05 and cat_04 are locked and leave cat_01 active, cat_03 is owned and takes
    // over, cat_06 leaves cat_03 in place, and cat_01 takes over again. Reordering the rows means
    // working out the active column anew.
    const Case cases[] = {
        {"SkinTile_cat_05", "cat_05", "cat_01", true, 120, "cat_05_preview"},
        {"SkinTile_cat_04", "cat_04", "cat_01", true, 110, "cat_04_preview"},
        {"SkinTile_cat_03", "cat_03", "cat_03", false, 110, "cat_03_preview"},
        {"SkinTile_cat_06", "cat_06", "cat_03", true, 130, "cat_06_preview"},
        {"SkinTile_cat_01", "cat_01", "cat_01", false, 130, "cat_01_preview"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tile);
        Tap(c.tile);
        // The dump is taken after each tap, since the selected, active and price values belong to
        // that moment.
        const nlohmann::json s = Skins();
        EXPECT_EQ(s["selected"], c.selected);
        EXPECT_EQ(s["active"], c.active) << "a locked tile never becomes the active character";
        EXPECT_EQ(SavedActive(), c.active);
        EXPECT_EQ(CatSkin(), std::string(c.active) + "(Clone)");
        EXPECT_EQ(s["buyShown"], c.buyShown);
        // The button object is looked up as well as the dump's flag, so the flag cannot claim a
        // button that is not on screen.
        EXPECT_EQ(game::Harness::FindActive("BuyButton") != nullptr, c.buyShown);
        EXPECT_EQ(game::Harness::FindActive("PlayHint") != nullptr, !c.buyShown)
            << "an owned character's slot says how to play";
        // The price is compared just for locked tiles. In the owned rows the figure repeats the
        // row above and is never checked.
        if (c.buyShown)
        {
            EXPECT_EQ(s["price"], c.price) << "the price flips to the new tile's";
        }
        EXPECT_EQ(PreviewSprite(), c.preview);
        EXPECT_EQ(Shop().CharacterPreview->ShowsUnlocked(), !c.buyShown);
    }
    // The active character's own voice plays: skin 3 has one, skin 1 too.
    EXPECT_EQ(game::MainMixerController::SoundBank()->CharacterJump,
              Tile("cat_01").CharacterSounds());
}

TEST_F(SkinsShop, TappingALockedPreviewShakesTheBuyButtonAndAnOwnedOneStartsARun)
{
    Open(SharedData::DefaultDiamonds);
    OpenShop();
    Tap("SkinTile_cat_02");
    int shakes = 0;
    // The listener counts the event itself, so the test tells a refused tap from one that did
    // nothing. It holds a reference to the local counter, which lasts to the end of the test body.
    Shop().CharacterPreview->ShakeBuyButton.AddListener([&shakes] { ++shakes; });
    Tap("CharacterPreview");
    EXPECT_EQ(shakes, 1);
    EXPECT_EQ(Skins()["active"], "cat_01");
    // A tap on a locked preview must neither switch the character nor leave the menu; the same tap
    // on an owned one starts a run below.
    EXPECT_EQ(game::GameManager::State(), game::GameState::Menu);
    Tap("SkinTile_cat_01");
    Tap("CharacterPreview");
    // Still one: the tap on the owned character's preview did not raise the shake event again.
    EXPECT_EQ(shakes, 1);
    // The run may begin some frames after the tap, so up to three seconds of game time are allowed
    // for the state to change.
    ASSERT_TRUE(harness_->RunUntil(
        [] { return game::GameManager::State() == game::GameState::Running; }, 3.0f));
    EXPECT_EQ(Panel(), "Gameplay_panel");
    EXPECT_EQ(CatSkin(), "cat_01(Clone)");
}

// The second skin costs 100.
struct BalanceCase
{
    const char* name;
    int balance;
    bool bought;
    // The balance after the tap on the buy button: 100 - 100 = 0 and 1000 - 100 = 900 when bought,
    // and an untouched 99 when refused.
    int left;
};

class SkinsBuying : public SkinsShop, public ::testing::WithParamInterface<BalanceCase>
{
};

TEST_P(SkinsBuying, ExactlyThePriceBuysAndOneDiamondLessChangesNothing)
{
    const BalanceCase c = GetParam();
    Open(c.balance);
    int lacks = 0;
    // Attached before the purchase is tried, so the one refusal in the case with 99 diamonds is
    // counted.
    engine::FindObjectOfType<game::GUIController>(true)->InsufficientGems.AddListener([&lacks]
                                                                                      { ++lacks; });
    OpenShop();
    Tap("SkinTile_cat_02");
    // The balances 100 and 99 test the edge just as long as the price is 100. A changed price
    // stops the test here instead of giving misleading failures further down.
    ASSERT_EQ(Tile("cat_02").Price, 100);
    EXPECT_EQ(CounterText(), std::to_string(c.balance));
    Tap("BuyButton");
    // The balance is read in three places, the shared data, the player object and the counter's
    // text, since a purchase has to bring all of them to the same figure.
    EXPECT_EQ(SharedData::Diamonds(), c.left);
    EXPECT_EQ(game::GameManager::Player()->Diamonds(), c.left);
    EXPECT_EQ(CounterText(), std::to_string(c.left)) << "the price leaves the counter";
    EXPECT_EQ(lacks, c.bought ? 0 : 1) << "the counter's lack-of-diamonds shake";
    // The default of 0 makes a character that was never saved read as locked, so a refused
    // purchase must leave no ownership value behind.
    EXPECT_EQ(PlayerPrefs::GetInt("cat_02", 0), c.bought ? 1 : 0);
    const std::string active = c.bought ? "cat_02" : "cat_01";
    EXPECT_EQ(Skins()["active"], active);
    EXPECT_EQ(SavedActive(), active);
    EXPECT_EQ(CatSkin(), active + "(Clone)");
    EXPECT_EQ(Skins()["unlockedCount"], c.bought ? 2 : 1);
    EXPECT_EQ(Skins()["buyShown"], !c.bought);
    EXPECT_EQ(Tile("cat_02").Unlocked, c.bought);
    EXPECT_EQ(Shop().CharacterPreview->ShowsUnlocked(), c.bought);
    // A refused purchase must send neither event, and a successful one sends each of them exactly
    // once.
    EXPECT_EQ(analytics_.Count("spending_gems_skins"), c.bought ? 1u : 0u);
    EXPECT_EQ(analytics_.Count("Character_purchase"), c.bought ? 1u : 0u);
    EXPECT_EQ(engine::GameObject::Find("UnlockedCharahters")->GetComponent<engine::Text>()->text(),
              c.bought ? "2/42" : "1/42");
}

// The generator turns each case's name into part of the test's name, so the names must be unique
// and made of letters and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Balances, SkinsBuying,
                         ::testing::Values(BalanceCase{"ExactlyThePrice", 100, true, 0},
                                           BalanceCase{"OneLess", 99, false, 99},
                                           BalanceCase{"Plenty", 1000, true, 900}),
                         [](const ::testing::TestParamInfo<BalanceCase>& testInfo)
                         { return std::string(testInfo.param.name); });

TEST_F(SkinsShop, PurchasesReportTheirPriceNameAndBuyOrderTwoThenThree)
{
    // Enough for both purchases, which cost 100 + 110 = 210 together, so neither is refused.
    Open(1000);
    OpenShop();
    Tap("SkinTile_cat_02");
    Tap("BuyButton");
    Tap("SkinTile_cat_04");
    Tap("BuyButton");
    const auto spent = analytics_.FindAll("spending_gems_skins");
    const auto bought = analytics_.FindAll("Character_purchase");
    ASSERT_EQ(spent.size(), 2u);
    ASSERT_EQ(bought.size(), 2u);
    const struct
    {
        const char* name;
        const char* price;
        // The order counts owned characters with the first cat included, so the first purchase is
        // number 2. cat_04 is number 3 because it is the third one owned, whatever its own number
        // says.
        const char* order;
    } expected[] = {{"cat_02", "100", "2"}, {"cat_04", "110", "3"}};
    for (std::size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(expected[i].name);
        // The two events of one purchase are of different kinds: the spending one is for
        // attribution, the purchase one for engine analytics. Swapping the kinds would leave the
        // names and parameters right but fail here.
        EXPECT_EQ(spent[i]->kind, platform::AnalyticsKind::Attribution);
        EXPECT_EQ(spent[i]->Param("price"), expected[i].price);
        EXPECT_EQ(spent[i]->Param("description"), "buying character");
        EXPECT_EQ(spent[i]->Param("name"), expected[i].name);
        EXPECT_EQ(bought[i]->kind, platform::AnalyticsKind::Engine);
        EXPECT_EQ(bought[i]->Param("character_name"), expected[i].name);
        EXPECT_EQ(bought[i]->Param("buy_order"), expected[i].order);
        // The next line dereferences this result, so a missing parameter has to stop the test
        // first.
        ASSERT_NE(bought[i]->params.Find("buy_order"), nullptr);
        // Param() is compared with text above, which cannot tell the number 2 from the string "2".
        // The stored variant is checked too, so that the order stays an int.
        EXPECT_TRUE(std::holds_alternative<int>(*bought[i]->params.Find("buy_order")));
    }
    EXPECT_EQ(SharedData::Diamonds(), 1000 - 100 - 110);
    EXPECT_TRUE(engine::Log::Contains("EVENT_TRACK spending gems for skins"));
    // Bought characters stay bought and the last one active after a restart.
    Restart();
    OpenShop();
    EXPECT_EQ(Skins()["active"], "cat_04");
    EXPECT_EQ(Skins()["unlocked"], nlohmann::json::array({"cat_01", "cat_02", "cat_04"}));
    EXPECT_EQ(Skins()["unlockedCount"], 3);
    EXPECT_EQ(CatSkin(), "cat_04(Clone)");
}

TEST_F(SkinsShop, ReopeningAfterBrowsingALockedCharacterShowsTheActiveOne)
{
    Open(SharedData::DefaultDiamonds, [] { PlayerPrefs::SetInt("cat_03", 1); });
    OpenShop();
    // cat_03 is owned, so this tap makes it active. It is the character the shop has to come back
    // to after the browsing below.
    Tap("SkinTile_cat_03");
    // With nine tiles to a page, cat_30 lies on the fourth page, index 3, which holds 28 to 36.
    PageTo(3);
    Tap("SkinTile_cat_30");
    // Confirms that a locked character really was being browsed before the shop is closed;
    // otherwise the checks after reopening would prove nothing.
    ASSERT_EQ(Skins()["selected"], "cat_30");
    ASSERT_TRUE(Skins()["buyShown"]);
    Back();
    OpenShop();
    const nlohmann::json s = Skins();
    EXPECT_EQ(s["selected"], "cat_03");
    EXPECT_EQ(s["active"], "cat_03");
    EXPECT_FALSE(s["buyShown"]);
    EXPECT_EQ(s["currentGrid"], 0) << "back on the active character's page";
    EXPECT_EQ(PreviewSprite(), "cat_03_preview");
    EXPECT_TRUE(Shop().CharacterPreview->ShowsUnlocked());
    EXPECT_NE(game::Harness::FindActive("PlayHint"), nullptr);
    EXPECT_TRUE(Tile("cat_03").toggle->isOn());
    // The toggle is checked on both tiles, because the highlight must leave the browsed tile as
    // well as return to the active one.
    EXPECT_FALSE(Tile("cat_30").toggle->isOn());
    EXPECT_EQ(CatSkin(), "cat_03(Clone)");
}

TEST_F(SkinsShop, PageButtonsStopAtBothEndsAndTheDotFollows)
{
    Open(0);
    OpenShop();
    game::SkinsController& shop = Shop();
    // The content position that brings page g into view: the page's own x with its sign turned.
    const auto gridX = [&shop](int g)
    { return -shop.scrollContents[static_cast<std::size_t>(g)].rect->anchoredPosition().x; };
    Tap("PreviousPageButton");
    EXPECT_EQ(shop.currentGrid, 0);
    EXPECT_FLOAT_EQ(shop.ContentX(), gridX(0));
    // Page 0 is already shown, so four taps visit the remaining pages, and the content has to line
    // up with each one.
    for (int g = 1; g < 5; ++g)
    {
        Tap("NextPageButton");
        EXPECT_EQ(shop.currentGrid, g);
        EXPECT_FLOAT_EQ(shop.ContentX(), gridX(g));
    }
    // The last page: the content, pulled a little aside, scrolls back to it.
    shop.scrollView->content()->SetAnchoredPosition({gridX(4) + 60.0f, 0.0f});
    Tap("NextPageButton");
    EXPECT_EQ(shop.currentGrid, 4);
    EXPECT_FLOAT_EQ(shop.ContentX(), gridX(4));
    // The highlight sits fully in the last dot, and only there.
    game::DotsController* dots = shop.dotsController.Get();
    // The loop below indexes five dots, so the count must hold before it runs.
    ASSERT_EQ(dots->dotImages.size(), 5u);
    // Each dot has its own highlight image, shifted by one dot's width for every page between that
    // dot and the shown one. With a dotsWidth of 100 the offsets on the last page are 80, 60, 40,
    // 20 and 0, so the highlight is centred in the last dot alone.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(dots->dotImages[i]->anchoredPosition().x,
                    (4.0f - static_cast<float>(i)) * (dots->dotsWidth / 5.0f), 0.01f)
            << "dot " << i;
    // Back to the first page: PreviousGrid there scrolls back to it too.
    for (int g = 3; g >= 0; --g) Tap("PreviousPageButton");
    ASSERT_EQ(shop.currentGrid, 0);
    shop.scrollView->content()->SetAnchoredPosition({gridX(0) + 60.0f, 0.0f});
    Tap("PreviousPageButton");
    EXPECT_EQ(shop.currentGrid, 0);
    EXPECT_FLOAT_EQ(shop.ContentX(), gridX(0));
}

// A drag's end, as the scroll view's DragHandler reports it, from the second
// page with the content dragged `offset` pages to the left.
struct DragCase
{
    const char* name;
    float dx;  // BeginDrag.x - EndDrag.x: positive when the finger moved left
    float seconds;
    // In pages, with positive values towards the next page: 0.6 leaves the content 1.6 pages
    // along, nearest to page index 2.
    float offset;
    int grid;  // the page shown afterwards
};

class SkinsDragEnd : public SkinsShop, public ::testing::WithParamInterface<DragCase>
{
};

TEST_P(SkinsDragEnd, AFlickTurnsOnePageAndAnyOtherDragSnapsToTheNearest)
{
    const DragCase c = GetParam();
    Open(0);
    OpenShop();
    Tap("NextPageButton");
    game::SkinsController& shop = Shop();
    ASSERT_EQ(shop.currentGrid, 1);
    // The first page lies at 0, so the second page's x is also the width of one page and serves as
    // the unit for the offset.
    const float page = shop.scrollContents[1].rect->anchoredPosition().x;
    shop.scrollView->content()->SetAnchoredPosition({-page * (1.0f + c.offset), 0.0f});
    // The handler is filled in by hand and passed straight to EndDrag, which gives exact distances
    // and times that a simulated finger could not promise. The real input path has its own test
    // below.
    game::DragHandler drag;
    drag.BeginDrag = {400.0f, 500.0f};
    drag.EndDrag = {400.0f - c.dx, 500.0f};
    drag.DeltaTime = c.seconds;
    shop.EndDrag(drag);
    // The snap is a scroll over time, so the position is compared after it has had time to finish.
    harness_->RunSeconds(0.35f);
    EXPECT_EQ(shop.currentGrid, c.grid);
    EXPECT_FLOAT_EQ(
        shop.ContentX(),
        -shop.scrollContents[static_cast<std::size_t>(c.grid)].rect->anchoredPosition().x);
}

// The cases pin both limits of a flick: more than 100 px and less than a quarter of a second. 101
// px in 0.2 s turns the page, while exactly 100 px, or 300 px in exactly 0.25 s, snaps to the
// nearest page. In the last case the content stands at 0.8 pages, nearest to page 1, yet 150 px in
// 0.1 s is a flick and turns on to page 2.
INSTANTIATE_TEST_SUITE_P(
    Drags, SkinsDragEnd,
    ::testing::Values(DragCase{"FlickLeft", 101.0f, 0.2f, 0.1f, 2},
                      DragCase{"FlickRight", -101.0f, 0.2f, -0.1f, 0},
                      DragCase{"FlickOfExactly100Snaps", 100.0f, 0.2f, 0.1f, 1},
                      DragCase{"FlickOfExactlyAQuarterSecondSnaps", 300.0f, 0.25f, 0.3f, 1},
                      DragCase{"SlowDragPastHalfAPageSnapsOn", 300.0f, 0.6f, 0.6f, 2},
                      DragCase{"SlowDragBackPastHalfAPage", -300.0f, 0.6f, -0.6f, 0},
                      DragCase{"FlickLeftOnTheWayBackStillTurns", 150.0f, 0.1f, -0.2f, 2}),
    [](const ::testing::TestParamInfo<DragCase>& testInfo)
    { return std::string(testInfo.param.name); });

TEST_F(SkinsShop, RealDragsAFlickTurnsAPageAndASlowDragSnapsBack)
{
    Open(0);
    OpenShop();
    game::SkinsController& shop = Shop();
    const engine::Vector2 centre = ScrollViewCentre();
    // A flick: 180 px to the left in 6 frames (0.1 s), starting on a tile.
    harness_->Drag(centre + engine::Vector2{90.0f, 0.0f}, centre + engine::Vector2{-90.0f, 0.0f},
                   6);
    harness_->RunSeconds(0.4f);
    EXPECT_EQ(shop.currentGrid, 1);
    EXPECT_FLOAT_EQ(shop.ContentX(), -shop.scrollContents[1].rect->anchoredPosition().x);
    EXPECT_EQ(Skins()["selected"], "cat_01") << "the tile under the finger was not picked";
    // Every tile is checked, not one named tile, so the test does not depend on which of them lies
    // under the finger.
    for (const engine::Handle<game::CharacterSelect>& tile : shop.characterSelects)
        EXPECT_FALSE(tile->GetComponent<engine::Animator>()->GetBool("PointerOnButton"))
            << tile->CharacterName() << " still looks pressed after the swipe";
    // A slow drag of 150 px over a second: less than half a page, so back to page 2.
    harness_->Drag(centre + engine::Vector2{75.0f, 0.0f}, centre + engine::Vector2{-75.0f, 0.0f},
                   60);
    harness_->RunSeconds(0.4f);
    EXPECT_EQ(shop.currentGrid, 1);
    EXPECT_FLOAT_EQ(shop.ContentX(), -shop.scrollContents[1].rect->anchoredPosition().x);
    // A slow drag the other way past half a page: page 1.
    harness_->Drag(centre + engine::Vector2{-150.0f, 0.0f}, centre + engine::Vector2{150.0f, 0.0f},
                   60);
    harness_->RunSeconds(0.4f);
    EXPECT_EQ(shop.currentGrid, 0);
    EXPECT_FLOAT_EQ(shop.ContentX(), 0.0f);
    EXPECT_EQ(Skins()["selected"], "cat_01");
}

// Saved data a player could not have made by playing: the shop starts with
// the first character active, says so in the log, and the cat wears it.
struct SaveCase
{
    const char* name;
    const char* active;
    int unlockedValue;  // saved under the active name
    int count;          // owned characters read
};

class SkinsDamagedSave : public SkinsShop, public ::testing::WithParamInterface<SaveCase>
{
};

TEST_P(SkinsDamagedSave, AnActiveCharacterThatIsNoOwnedTileFallsBackToTheFirst)
{
    const SaveCase c = GetParam();
    Open(0,
         [&c]
         {
             PlayerPrefs::SetString(SharedData::ACTIVE_CHARACTER, c.active);
             // Zero stands for no entry at all: the ownership key is left unwritten instead of
             // being saved as 0.
             if (c.unlockedValue)
                 PlayerPrefs::SetInt(c.active, c.unlockedValue);
         });
    // Checked before the shop is opened, so the fallback must already have happened while the
    // scene was starting.
    EXPECT_TRUE(engine::Log::Contains("saved active character \"" + std::string(c.active) +
                                      "\" is no owned skin"));
    // The replacement is stored as well as shown; otherwise the bad name would still be in the
    // save at the next start.
    EXPECT_EQ(SavedActive(), "cat_01");
    EXPECT_EQ(CatSkin(), "cat_01(Clone)");
    OpenShop();
    EXPECT_EQ(Skins()["active"], "cat_01");
    EXPECT_EQ(Skins()["selected"], "cat_01");
    EXPECT_EQ(Skins()["unlockedCount"], c.count);
    EXPECT_TRUE(Tile("cat_01").toggle->isOn());
    EXPECT_EQ(PreviewSprite(), "cat_01_preview");
}

// One character is owned in each case, cat_01. An ownership value of 1 under dog_01 adds nothing
// because no tile has that name, and a value of 7 under cat_05 does not count as owned.
INSTANTIATE_TEST_SUITE_P(Saves, SkinsDamagedSave,
                         ::testing::Values(SaveCase{"UnknownName", "cat_99", 0, 1},
                                           SaveCase{"Empty", "", 0, 1},
                                           SaveCase{"NotACat", "dog_01", 1, 1},
                                           SaveCase{"LockedCharacter", "cat_05", 0, 1},
                                           SaveCase{"DamagedUnlockValue", "cat_05", 7, 1}),
                         [](const ::testing::TestParamInfo<SaveCase>& testInfo)
                         { return std::string(testInfo.param.name); });

// A player's whole way: the shop from the menu, a flick and a slow drag, a
// locked tile bought, a run in the new skin with its sign beside a pole, and
// a new process that still has it.
TEST_F(SkinsShop, BuyOnALaterPageThenPlayInTheNewSkinAndFindItAfterARestart)
{
    Open(400);
    OpenShop();
    game::SkinsController& shop = Shop();
    const engine::Vector2 centre = ScrollViewCentre();
    // 200 px in 6 frames is a flick and turns the page. The drag after it covers 160 px, also
    // beyond the flick distance, but takes 45 frames, so it snaps back.
    harness_->Drag(centre + engine::Vector2{100.0f, 0.0f}, centre - engine::Vector2{100.0f, 0.0f},
                   6);
    harness_->RunSeconds(0.4f);
    ASSERT_EQ(shop.currentGrid, 1);
    harness_->Drag(centre + engine::Vector2{80.0f, 0.0f}, centre - engine::Vector2{80.0f, 0.0f},
                   45);
    harness_->RunSeconds(0.4f);
    ASSERT_EQ(shop.currentGrid, 1) << "a slow short drag snaps back";
    Tap("SkinTile_cat_12");
    ASSERT_TRUE(Skins()["buyShown"]);
    // The price is read from the tile, so the test holds for any price the 400 diamonds can cover.
    const int price = Tile("cat_12").Price;
    EXPECT_EQ(Skins()["price"], price);
    Tap("BuyButton");
    EXPECT_EQ(CounterText(), std::to_string(400 - price));
    EXPECT_EQ(Skins()["active"], "cat_12");
    Back();

    Tap("PlayButton");
    ASSERT_TRUE(harness_->RunUntil(
        [] { return game::GameManager::State() == game::GameState::Running; }, 5.0f));
    EXPECT_EQ(CatSkin(), "cat_12(Clone)");
    game::Spawner* spawner = game::GameManager::Spawner();
    ASSERT_NE(spawner->SpecialSign(), nullptr);
    EXPECT_EQ(spawner->SpecialSign()->name(), "sign_special_12(Clone)");
    // Land until the skin's sign stands on a pole of the course.
    game::AutoplayBot bot;
    bool signSeen = false;
    // The special sign need not be on the first poles, so the bot gets up to 40 jumps, and the
    // loop ends at the first sighting.
    for (int jump = 0; jump < 40 && !signSeen; ++jump)
    {
        const auto outcome = bot.Jump(*harness_);
        // A fall would end the run and with it the chance to see the sign, so any other outcome
        // stops the test and names the jump.
        ASSERT_TRUE(outcome == game::AutoplayBot::Outcome::Landed ||
                    outcome == game::AutoplayBot::Outcome::Perfect)
            << "jump " << jump;
        // All the poles the spawner holds are scanned after each landing. The sign must exist and
        // be active, and its name is compared by prefix, so anything appended after the clone
        // suffix does not matter.
        for (const engine::Handle<game::Ground>& pole : spawner->Grounds())
            signSeen = signSeen || (pole->sign && pole->sign->activeInHierarchy() &&
                                    pole->sign->name().rfind("sign_special_12(Clone)", 0) == 0);
    }
    EXPECT_TRUE(signSeen) << "no special sign in 40 landings";

    // The shop reference and the spawner pointer belong to the scene before the restart and must
    // not be used after this line.
    Restart();
    EXPECT_EQ(CatSkin(), "cat_12(Clone)");
    OpenShop();
    EXPECT_EQ(Skins()["active"], "cat_12");
    EXPECT_EQ(Skins()["currentGrid"], 1);
    EXPECT_EQ(SharedData::Diamonds(), 400 - price + 0) << "no diamond lost or made by the restart";
}

// The skins shop's video and the diamond shop's both pay 50 diamonds once
// watched to the end; the skins shop's can then be spent at once.
TEST_F(SkinsShop, TheVideoForDiamondsPaysFiftyInTheSkinsShopAndTheDiamondShop)
{
    Open(60);
    OpenShop();
    Tap("SkinTile_cat_02");
    Tap("BuyButton");
    EXPECT_EQ(SharedData::Diamonds(), 60) << "100 is more than 60";
    Tap("SkinsVideoButton");
    ASSERT_TRUE(harness_->Dump()["adShowing"].get<bool>());
    // The end of the video is recognised by the dump's flag turning false, with eight seconds as
    // the limit.
    ASSERT_TRUE(
        harness_->RunUntil([this] { return !harness_->Dump()["adShowing"].get<bool>(); }, 8.0f));
    harness_->RunSeconds(0.3f);
    // 60 + 50 = 110, which now covers the price of 100 that was refused above; the purchase below
    // leaves 10.
    EXPECT_EQ(SharedData::Diamonds(), 110);
    EXPECT_EQ(CounterText(), "110");
    EXPECT_EQ(Panel(), "Skins_panel");
    Tap("BuyButton");
    EXPECT_EQ(Skins()["active"], "cat_02");
    EXPECT_EQ(SharedData::Diamonds(), 10);

    Back();
    game::GUIController* gui = engine::FindObjectOfType<game::GUIController>(true);
    // The diamond shop is opened through the controller's own transition, not by a tap, and the
    // wait below ends once its video button is active.
    gui->TriggerTransition(&gui->transform().Find("Shop_panel")->gameObject());
    ASSERT_TRUE(
        harness_->RunUntil([] { return game::Harness::FindActive("ShopVideoButton"); }, 3.0f));
    harness_->RunSeconds(0.5f);
    Tap("ShopVideoButton");
    EXPECT_TRUE(
        engine::Log::Contains("EVENT_TRACK showing rewarded video to get gems ShopPanelScript"));
    ASSERT_TRUE(
        harness_->RunUntil([this] { return !harness_->Dump()["adShowing"].get<bool>(); }, 8.0f));
    harness_->RunSeconds(0.3f);
    // The 10 left after the purchase plus 50 for the second video. That this equals the opening
    // balance is a coincidence of the figures.
    EXPECT_EQ(SharedData::Diamonds(), 60);
}

// The way back to the menu from the pause panel reloads the scene: the shop
// is made again and counts the owned characters afresh, not on top.
TEST_F(SkinsShop, AReloadedSceneCountsTheOwnedCharactersOnce)
{
    Open(500);
    OpenShop();
    Tap("SkinTile_cat_02");
    Tap("BuyButton");
    ASSERT_EQ(Skins()["unlockedCount"], 2);
    // Two reloads show whether a count carried over keeps growing: adding the two owned characters
    // on top each time would give 4 and then 6.
    for (int reload = 0; reload < 2; ++reload)
    {
        engine::SceneManager::LoadScene("Menu");
        // The load is carried out at the end of a frame, so the first step replaces the scene and
        // the second runs the new one. Looking for the button sooner could find the old scene's.
        harness_->Step(2);
        ASSERT_TRUE(
            harness_->RunUntil([] { return game::Harness::FindActive("SkinsButton"); }, 3.0f));
        harness_->RunSeconds(0.6f);
        OpenShop();
        EXPECT_EQ(Skins()["unlockedCount"], 2) << "reload " << reload;
        EXPECT_EQ(
            engine::GameObject::Find("UnlockedCharahters")->GetComponent<engine::Text>()->text(),
            "2/42");
        EXPECT_EQ(Skins()["active"], "cat_02");
        EXPECT_EQ(CatSkin(), "cat_02(Clone)");
        // Closes the shop so that the next round again starts from the menu.
        Back();
    }
}

}  // namespace
