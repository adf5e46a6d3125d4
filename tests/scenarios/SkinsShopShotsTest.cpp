// Pictures of the skins shop on the 720 x 1280 reference screen and on a
// narrow 9:20 phone (576 x 1280): the first page, a later page in the middle
// of a drag, a locked character previewed, and after its purchase. They go
// to skins-shots/ in the build directory. On both screens every part of
// the shop must be on screen and apart: the tiles and their prices in the
// view, the page buttons and dots inside the card, the buy button clear of
// the card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "SkinsShopFixture.h"
#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/House.h"
#include "game/ui/EnebleProperPosterPic.h"
#include "support/OutputDir.h"

namespace
{
using skins_test::SkinsShopScene;

const std::filesystem::path kShots = testsupport::OutputDir("skins-shots");

struct ScreenCase
{
    const char* name;
    int width;
    int height;
};

class SkinsShopShots : public SkinsShopScene, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void Shot(const std::string& file)
    {
        std::filesystem::create_directories(kShots);
        const std::string path =
            (kShots / (std::string(GetParam().name) + "_" + file + ".png")).string();
        ASSERT_TRUE(harness_->Screenshot(path)) << path;
    }
    static engine::Rect RectOf(const char* name)
    {
        engine::GameObject* o = engine::GameObject::Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
    }
    static engine::Rect RectOf(engine::GameObject& o)
    {
        return o.GetComponent<engine::RectTransform>()->screenRect();
    }
    static float OverlapArea(const engine::Rect& a, const engine::Rect& b)
    {
        const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
        const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
        return w > 0.0f && h > 0.0f ? w * h : 0.0f;
    }
    // A locked skin's padlock sits on a corner: it leaves the picture's top
    // right quarter, where the cats wear their hats and crowns, uncovered,
    // and covers hardly anything of the rest.
    static void ExpectCornerBadge(const engine::Rect& lock, const engine::Rect& picture,
                                  const std::string& what)
    {
        const engine::Rect hats{picture.center().x, picture.center().y, picture.width / 2,
                                picture.height / 2};
        EXPECT_EQ(OverlapArea(lock, hats), 0.0f) << what << ": the padlock covers the hats";
        EXPECT_LT(OverlapArea(lock, picture), 0.05f * picture.width * picture.height)
            << what << ": the padlock covers the picture";
    }
    static bool Inside(const engine::Rect& inner, const engine::Rect& outer)
    {
        constexpr float e = 0.5f;
        return inner.xMin() >= outer.xMin() - e && inner.xMax() <= outer.xMax() + e &&
               inner.yMin() >= outer.yMin() - e && inner.yMax() <= outer.yMax() + e;
    }
    // Everything of the shop where it belongs, on this screen.
    void CheckLayout(const char* step)
    {
        SCOPED_TRACE(step);
        engine::Canvas::UpdateAllLayouts();
        const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                                  static_cast<float>(engine::Screen::height())};
        engine::Transform* cardTransform =
            engine::GameObject::Find("Scroll View")->transform().parent();
        ASSERT_NE(cardTransform, nullptr);
        const engine::Rect cardRect = RectOf(cardTransform->gameObject());
        EXPECT_TRUE(Inside(cardRect, screen));
        const engine::Rect view = RectOf("Scroll View");
        EXPECT_TRUE(Inside(view, cardRect));
        for (const char* part : {"PreviousPageButton", "NextPageButton", "PageDots",
                                 "UnlockedCharahters", "SkinsVideoButton"})
        {
            EXPECT_TRUE(Inside(RectOf(part), cardRect)) << part << " leaves the card";
            EXPECT_FALSE(RectOf(part).Overlaps(view)) << part << " runs into the pages";
        }
        const engine::Rect preview = RectOf("CharacterPreview");
        EXPECT_TRUE(Inside(preview, screen));
        engine::Transform* previewLock =
            engine::GameObject::Find("CharacterPreview")->transform().Find("Lock");
        ASSERT_NE(previewLock, nullptr);
        if (previewLock->gameObject().activeInHierarchy())
            ExpectCornerBadge(RectOf(previewLock->gameObject()), preview, "the preview");
        EXPECT_FALSE(preview.Overlaps(cardRect));
        if (engine::GameObject* buy = game::Harness::FindActive("BuyButton"))
        {
            EXPECT_TRUE(Inside(RectOf(*buy), screen));
            EXPECT_FALSE(RectOf(*buy).Overlaps(cardRect)) << "the buy button covers the card";
            EXPECT_FALSE(RectOf(*buy).Overlaps(preview)) << "the buy button covers the preview";
        }
        // The tiles of the page in view lie wholly in it, with their prices readable.
        int inView = 0;
        for (const engine::Handle<game::CharacterSelect>& tile : Shop().characterSelects)
        {
            const engine::Rect r = RectOf(tile->gameObject());
            if (!r.Overlaps(view))
                continue;
            ++inView;
            EXPECT_TRUE(Inside(r, view)) << tile->CharacterName() << " cut by the view";
            if (tile->Unlocked)
                continue;
            engine::Transform* lock = tile->LockedMarks->transform().Find("Lock");
            ASSERT_NE(lock, nullptr);
            EXPECT_TRUE(Inside(RectOf(lock->gameObject()), view))
                << tile->CharacterName() << "'s padlock cut by the view";
            ExpectCornerBadge(RectOf(lock->gameObject()),
                              RectOf(tile->CharacterPreview->gameObject()), tile->CharacterName());
            engine::Text* price = tile->LockedMarks->GetComponentInChildren<engine::Text>();
            ASSERT_NE(price, nullptr);
            price->Rasterize(1.0f);
            EXPECT_LE(price->renderedSize().x,
                      price->GetComponent<engine::RectTransform>()->rect().width + 1.0f)
                << tile->CharacterName() << "'s price is cut";
            // At least 20 px tall on this screen.
            EXPECT_GE(RectOf(price->gameObject()).height, 20.0f);
        }
        EXPECT_GT(inView, 0);
    }
};

TEST_P(SkinsShopShots, TheShopReadsOnThisScreen)
{
    Open(400);
    engine::Application::Instance().display()->Resize(GetParam().width, GetParam().height);
    engine::SceneManager::LoadScene("GameScene");
    harness_->Step(2);
    ASSERT_TRUE(harness_->RunUntil([] { return game::Harness::FindActive("SkinsButton"); }, 3.0f));
    harness_->RunSeconds(0.6f);
    OpenShop();
    CheckLayout("first page");
    Shot("1_first_page");

    // A later page, halfway through a drag: two pages show, cut by the view.
    Tap("NextPageButton");
    const engine::Vector2 centre = ScrollViewCentre();
    const float page = RectOf("Scroll View").width;
    harness_->Down(centre + engine::Vector2{page * 0.3f, 0.0f});
    harness_->Step(1);
    for (int i = 1; i <= 20; ++i)
    {
        harness_->Move(centre + engine::Vector2{page * 0.3f - page * 0.6f * i / 20.0f, 0.0f});
        harness_->Step(1);
    }
    Shot("2_mid_scroll");
    harness_->Up();
    harness_->RunSeconds(0.5f);
    ASSERT_EQ(Shop().currentGrid, 2);

    Tap("SkinTile_cat_23");
    CheckLayout("locked tile previewed");
    Shot("3_locked_preview");
    ASSERT_TRUE(Skins()["buyShown"]);
    Tap("BuyButton");
    ASSERT_EQ(Skins()["active"], "cat_23");
    CheckLayout("after the purchase");
    Shot("4_after_purchase");
}

INSTANTIATE_TEST_SUITE_P(Screens, SkinsShopShots,
                         ::testing::Values(ScreenCase{"reference_720x1280", 720, 1280},
                                           ScreenCase{"narrow_576x1280", 576, 1280}),
                         [](const ::testing::TestParamInfo<ScreenCase>& testInfo)
                         { return std::string(testInfo.param.name); });

class SkinsPoster : public SkinsShopScene
{
};

// A house's poster shows the character picked in the shop, from when it
// appears: here the one behind the menu's pole, put up by hand.
TEST_F(SkinsPoster, TheHousePosterShowsTheCharacterPickedInTheShop)
{
    Open(0);
    OpenShop();
    Tap("SkinTile_cat_06");
    Back();
    game::House* nearest = nullptr;
    engine::GameObject* poster = nullptr;
    const float cameraX = engine::Camera::main()->transform().position().x;
    std::vector<game::House*> houses;
    engine::FindObjectsOfType(houses);
    for (game::House* house : houses)
        for (engine::Transform* child : house->transform().children())
            if (child->gameObject().name() == "Poster" &&
                (!nearest || std::fabs(house->transform().position().x - cameraX) <
                                 std::fabs(nearest->transform().position().x - cameraX)))
            {
                nearest = house;
                poster = &child->gameObject();
            }
    ASSERT_NE(poster, nullptr) << "no house with a poster on screen";
    poster->SetActive(true);
    harness_->Step(1);
    auto* pic = poster->GetComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_NE(pic, nullptr);
    auto* catPic = poster->GetComponent<game::EnebleProperPosterPic>()->catPic;
    ASSERT_NE(catPic, nullptr);
    ASSERT_NE(catPic->sprite(), nullptr);
    EXPECT_EQ(catPic->sprite()->name(), "cat_06_preview");
    EXPECT_FLOAT_EQ(catPic->transform().localScale().x, 0.5f);
    std::filesystem::create_directories(kShots);
    ASSERT_TRUE(harness_->Screenshot((kShots / "poster_in_the_menu.png").string()));
    // The world alone, to look at the poster without the menu's buttons over it.
    engine::GameObject::Find("Canvas")->SetActive(false);
    ASSERT_TRUE(harness_->Screenshot((kShots / "poster_world_only.png").string()));
}

}  // namespace
