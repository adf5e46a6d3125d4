// Every card of the screens (consent, pause, confirmation, continue offer,
// shop, skins, settings, rating, information, share sheet) in every shipped
// language: its texts and its buttons' captions fit their boxes, the texts
// stay inside the card, and no text runs under one of the card's buttons. Texts differ a lot in
// length between languages, and a clipped or covered line is easy to miss in English-only pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScreensRealScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/Harness.h"
#include "game/ui/GUIController.h"

namespace
{
void CollectCards(engine::Transform& t, std::vector<engine::GameObject*>& out)
{
    if (t.gameObject().name() == "Card")
        out.push_back(&t.gameObject());
    for (int i = 0; i < t.childCount(); ++i) CollectCards(*t.GetChild(i), out);
}

// The path of an object below the canvas, for messages.
std::string PathOf(const engine::GameObject& o)
{
    std::string path = o.name();
    for (const engine::Transform* p = o.transform().parent();
         p && !p->gameObject().GetComponent<game::GUIController>(); p = p->parent())
        path = p->gameObject().name() + "/" + path;
    return path;
}

engine::Rect ScreenRect(const engine::GameObject& o)
{
    return o.GetComponent<engine::RectTransform>()->screenRect();
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer)
{
    constexpr float e = 0.5f;
    return inner.xMin() >= outer.xMin() - e && inner.xMax() <= outer.xMax() + e &&
           inner.yMin() >= outer.yMin() - e && inner.yMax() <= outer.yMax() + e;
}

class ScreensLayout : public ::testing::TestWithParam<const char*>
{
protected:
    void TearDown() override
    {
        harness_.reset();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::unique_ptr<game::Harness> harness_;
};

TEST_P(ScreensLayout, CardTextsFitTheirBoxesInsideTheCardAndClearOfItsButtons)
{
    dir_ = screens_real::FreshDir(std::string("layout-") + GetParam());
    game::HarnessOptions options;
    options.dataDir = dir_.string();
    options.language = GetParam();
    harness_ = std::make_unique<game::Harness>(options);
    ASSERT_TRUE(harness_->ok());
    harness_->RunSeconds(1.5f);  // the first video loads: its buttons take their places
    game::GUIController* gui = engine::FindObjectOfType<game::GUIController>(true);
    ASSERT_NE(gui, nullptr);
    std::vector<engine::GameObject*> cards;
    CollectCards(gui->transform(), cards);
    ASSERT_GE(cards.size(), 9u)
        << "consent, pause, confirmation, offer, shop and the four simple panels";
    std::size_t checked = 0;

    for (engine::GameObject* card : cards)
    {
        const engine::Rect cardRect = ScreenRect(*card);
        ASSERT_GT(cardRect.width, 0.0f) << PathOf(*card);
        // The card's scale from its local size to the screen: texts raster at
        // the canvas's one pixel per unit, then scale with their card.
        const float scale =
            cardRect.width / card->GetComponent<engine::RectTransform>()->rect().width;
        std::vector<engine::Rect> buttons;
        std::vector<engine::GameObject*> texts;
        std::vector<engine::GameObject*> captions;
        for (int i = 0; i < card->transform().childCount(); ++i)
        {
            engine::GameObject& child = card->transform().GetChild(i)->gameObject();
            if (child.GetComponent<engine::Button>() && !child.GetComponent<engine::Text>())
            {
                if (child.activeSelf())  // alternatives share a slot: only the shown one counts
                    buttons.push_back(ScreenRect(child));
                if (engine::Transform* caption = child.transform().Find("Caption"))
                    captions.push_back(&caption->gameObject());
            }
            else if (child.GetComponent<engine::Text>())
            {
                texts.push_back(&child);
            }
        }
        for (engine::GameObject* o : captions)
        {
            engine::Text& caption = *o->GetComponent<engine::Text>();
            caption.Rasterize(1.0f);
            const engine::Rect box = o->GetComponent<engine::RectTransform>()->rect();
            EXPECT_LE(caption.renderedSize().x, box.width + 1.0f)
                << PathOf(*o) << ": \"" << caption.text() << "\"";
            EXPECT_LE(caption.renderedSize().y, box.height + 1.0f)
                << PathOf(*o) << ": \"" << caption.text() << "\"";
            // A caption wrapped to two lines crowds the pill's rim.
            EXPECT_LT(caption.renderedSize().y, 1.8f * caption.fontSize())
                << PathOf(*o) << ": \"" << caption.text() << "\" takes two lines";
        }
        std::vector<engine::Rect> inks;
        for (engine::GameObject* o : texts)
        {
            engine::Text& text = *o->GetComponent<engine::Text>();
            if (text.text().empty())
                continue;
            text.Rasterize(1.0f);
            ++checked;
            const engine::Rect box = o->GetComponent<engine::RectTransform>()->rect();
            const engine::Vector2 size = text.renderedSize();
            EXPECT_LE(size.x, box.width + 1.0f) << PathOf(*o) << ": \"" << text.text() << "\"";
            EXPECT_LE(size.y, box.height + 1.0f) << PathOf(*o) << ": \"" << text.text() << "\"";
            const engine::Rect r = ScreenRect(*o);
            EXPECT_TRUE(Inside(r, cardRect)) << PathOf(*o) << " leaves its card";
            if (!o->activeSelf())
                continue;
            // Where the glyphs are: the raster centred in the box (cards use
            // centred texts), not the whole box.
            const engine::Vector2 c = r.center();
            const engine::Rect ink{c.x - size.x * scale / 2, c.y - size.y * scale / 2,
                                   size.x * scale, size.y * scale};
            for (const engine::Rect& b : buttons)
                EXPECT_FALSE(ink.Overlaps(b)) << PathOf(*o) << " runs under a button";
            for (const engine::Rect& other : inks)
                EXPECT_FALSE(ink.Overlaps(other)) << PathOf(*o) << " runs into another text";
            inks.push_back(ink);
        }
    }
    EXPECT_GE(checked, 2 * cards.size()) << "a title and a text or label on every card";
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreensLayout,
                         ::testing::ValuesIn(screens_real::kShippedLanguages),
                         screens_real::LanguageTestName);

}  // namespace
