// How the screens look over the real game scene, measured where a picture
// would show a fault: what covers what (the course under the menu's buttons,
// the pause button over the score, the dropped cat behind the score, the
// score over the consent card, the perfect banner over the pause card), the
// feel of the buttons that close their own panel, the video stand-in in every
// language, the shop card's layout and the version label.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScreensRealScene.h"
#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/MainMixerController.h"
#include "game/audio/SoundBank.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/scene/Harness.h"
#include "game/ui/ScreensDump.h"
#include "game/world/AutoplayBot.h"

namespace
{
using game::GameState;
using screens_real::ClickPlaying;
using Outcome = game::AutoplayBot::Outcome;

engine::Rect RectOf(const engine::GameObject& o)
{
    return o.GetComponent<engine::RectTransform>()->screenRect();
}

bool Overlap(const engine::Rect& a, const engine::Rect& b)
{
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

float Area(const engine::Rect& r)
{
    return std::max(0.0f, r.width) * std::max(0.0f, r.height);
}

class ScreensLook : public screens_real::RealScene
{
protected:
    void Open(const std::string& name, bool pastTutorial, int diamonds = 75,
              platform::AdFillMode ads = platform::AdFillMode::Fill, const char* language = "en")
    {
        NewData("look-" + name, pastTutorial, diamonds);
        game::HarnessOptions options;
        options.ads = ads;
        options.language = language;
        Launch(options);
    }
    bool RunUntilState(GameState s, float seconds = 10.0f)
    {
        return harness_->RunUntil([s] { return game::GameManager::State() == s; }, seconds);
    }
    void StartRun()
    {
        Settle("Main_menu_panel", "PlayButton");
        Tap("PlayButton");
        ASSERT_TRUE(RunUntilState(GameState::Running));
    }
    void MissToTheOffer() { screens_real::MissToTheOffer(*harness_, bot_); }

    game::AutoplayBot bot_;
};

TEST_F(ScreensLook, TheVersionLabelShowsTheVersionStringItself)
{
    Open("version", true);
    Settle("Main_menu_panel", "PlayButton");
    engine::GameObject* object = engine::GameObject::Find("VersionText");
    ASSERT_NE(object, nullptr);
    const engine::Text* label = object->GetComponent<engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), engine::Application::version());
}

// Buttons whose own click closes the card they sit on still click and show
// the pressed look: the sound must not depend on the card staying up.
TEST_F(ScreensLook, ButtonsThatCloseTheirOwnCardClickAndLookPressed)
{
    struct Case
    {
        const char* button;
        bool pastTutorial;
        platform::AdFillMode ads;
    };
    const Case cases[] = {{"ContinueDeclineButton", true, platform::AdFillMode::Fill},
                          {"ContinueGemsButton", true, platform::AdFillMode::NoFill},
                          {"ContinueVideoButton", true, platform::AdFillMode::Fill},
                          {"ConsentAgreeButton", false, platform::AdFillMode::Fill}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        Open(std::string("click-") + c.button, c.pastTutorial, 75, c.ads);
        if (c.pastTutorial)
        {
            StartRun();
            MissToTheOffer();
        }
        else
        {
            Settle("GDPR_panel", c.button);
        }
        engine::GameObject* found = engine::GameObject::Find(c.button);
        ASSERT_NE(found, nullptr);
        engine::GameObject& button = *found;
        engine::Vector2 centre;
        ASSERT_TRUE(game::Harness::ScreenCentre(button, centre));
        EXPECT_FALSE(ClickPlaying());
        harness_->Down(centre);
        harness_->Step(3);
        const auto* animator = button.GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr) << "no pressed look";
        EXPECT_TRUE(animator->GetBool("PointerOnButton"));
        EXPECT_LT(button.transform().localScale().x, 0.99f) << "pressed: a little smaller";
        harness_->Up();
        harness_->Step(1);
        EXPECT_TRUE(ClickPlaying()) << "the click reaches the mixer";
    }
}

// The consent question of a fresh installation is alone on screen from its
// first frame: the score box waits for the menu.
TEST_F(ScreensLook, TheScoreBoxNeverShowsOverTheConsentCard)
{
    Open("consent-score", false);
    for (int frame = 0; frame < 40; ++frame)
    {
        engine::Canvas::UpdateAllLayouts();
        if (Panel() == "GDPR_panel")
        {
            engine::GameObject* plate = engine::GameObject::Find("PointsGroup");
            if (plate)
            {
                EXPECT_LT(Area(RectOf(*plate)), 1.0f) << "frame " << frame;
            }
        }
        harness_->Step(1);
    }
}

// A card ends a short way under its last line or button: no card keeps an
// empty band at its foot (the diamond shop's once held a third of it).
TEST_F(ScreensLook, EveryCardEndsShortlyUnderItsLastContent)
{
    constexpr float kMostFootMargin = 100.0f;  // reference pixels
    Open("card-feet", true);
    harness_->RunSeconds(1.5f);  // the first video loads: its buttons take their places
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    std::vector<engine::GameObject*> cards;
    std::function<void(engine::Transform&)> collect = [&](engine::Transform& t)
    {
        if (t.gameObject().name() == "Card")
            cards.push_back(&t.gameObject());
        for (int i = 0; i < t.childCount(); ++i) collect(*t.GetChild(i));
    };
    collect(canvas->transform());
    ASSERT_GE(cards.size(), 9u);
    engine::Canvas::UpdateAllLayouts();
    for (engine::GameObject* card : cards)
    {
        const std::string where = card->transform().parent()->gameObject().name();
        const engine::Rect box = RectOf(*card);
        float lowest = box.yMax();
        for (int i = 0; i < card->transform().childCount(); ++i)
        {
            engine::GameObject& child = card->transform().GetChild(i)->gameObject();
            if (child.activeSelf() && child.GetComponent<engine::RectTransform>())
                lowest = std::min(lowest, RectOf(child).yMin());
        }
        EXPECT_LE(lowest - box.yMin(), kMostFootMargin) << where;
        EXPECT_GE(lowest - box.yMin(), 20.0f) << where << ": content at the very edge";
    }
}

// The pause button is there while the run can be paused, and not while the
// gameplay panel slides in from the menu or back to it: it never crosses the
// score box or the diamond counter, at the run's start, at a declined offer
// or after a continue's second fall.
TEST_F(ScreensLook, ThePauseButtonLeavesBeforeTheSlideToTheMenu)
{
    Open("pause-button", true, 75, platform::AdFillMode::NoFill);
    Settle("Main_menu_panel", "PlayButton");
    engine::GameObject* pause = nullptr;
    const auto watch = [&](const char* step, const std::function<bool()>& until)
    {
        int frames = 0;
        while (!until() && frames++ < 600)
        {
            harness_->Step(1);
            engine::Canvas::UpdateAllLayouts();
            if (!pause)
                pause = engine::GameObject::Find("PauseButton");
            if (!pause || !pause->activeInHierarchy())
                continue;
            const engine::Rect button = RectOf(*pause);
            if (Area(button) < 1.0f)
                continue;
            for (const char* hud : {"PointsGroup", "GemCount"})
            {
                if (engine::GameObject* o = engine::GameObject::Find(hud))
                {
                    EXPECT_FALSE(Overlap(button, RectOf(*o)))
                        << step << ": over " << hud << " at frame " << frames;
                }
            }
        }
    };
    Tap("PlayButton");
    watch("into the run", [] { return game::GameManager::State() == GameState::Running; });
    harness_->RunSeconds(0.5f);
    pause = engine::GameObject::Find("PauseButton");
    ASSERT_NE(pause, nullptr) << "shown in a live run";
    engine::Canvas::UpdateAllLayouts();
    EXPECT_GT(Area(RectOf(*pause)), 10000.0f) << "shown in a live run";
    ASSERT_EQ(bot_.Miss(*harness_), Outcome::Fell);
    watch("offer", [] { return game::DumpScreens()["continueOfferShown"].get<bool>(); });
    harness_->RunSeconds(0.5f);
    Tap("ContinueGemsButton");  // 75 diamonds: the run goes on
    ASSERT_TRUE(RunUntilState(GameState::Running));
    ASSERT_TRUE(harness_->RunUntil([] { return game::AutoplayBot::ReadyToJump(); }, 5.0f));
    engine::Canvas::UpdateAllLayouts();
    EXPECT_GT(Area(RectOf(*pause)), 10000.0f) << "back after the continue";
    ASSERT_EQ(bot_.Miss(*harness_), Outcome::Fell);  // a second fall ends the run
    watch("to the menu", [] { return game::GameManager::State() == GameState::Menu; });
    EXPECT_EQ(game::GameManager::State(), GameState::Menu);
}

// The strongest of the banners' graphics on screen (0: none shows).
float BannerStrength()
{
    float most = 0.0f;
    for (const char* name : {"PerfectBanner", "CloseCallBanner"})
    {
        engine::GameObject* banner = engine::GameObject::Find(name);
        if (!banner)
            continue;
        std::vector<engine::Graphic*> graphics;
        for (engine::Graphic* g : {banner->GetComponent<engine::Graphic>(),
                                   banner->GetComponentInChildren<engine::Graphic>()})
            if (g && g->isActiveAndEnabled())
                most = std::max(most, g->color().a * std::fabs(banner->transform().localScale().x));
    }
    return most;
}

// Panels draw over the world's banners, and a pause or its confirmation puts
// a perfect landing's banner away instead of holding it behind the card.
TEST_F(ScreensLook, APerfectBannerNeverShowsAroundThePauseCards)
{
    Open("banner", true);
    StartRun();
    Outcome jump = Outcome::Landed;
    for (int i = 0; i < 6 && jump != Outcome::Perfect; ++i)
    {
        jump = bot_.Jump(*harness_);
        ASSERT_TRUE(jump == Outcome::Landed || jump == Outcome::Perfect);
    }
    ASSERT_EQ(jump, Outcome::Perfect) << "the bot lands a perfect jump within six";
    ASSERT_GT(BannerStrength(), 0.5f) << "the banner shows in live play";
    Tap("PauseButton");
    const auto watch = [&](const char* panel, const char* card)
    {
        SCOPED_TRACE(panel);
        ASSERT_TRUE(harness_->RunUntil([&] { return Panel() == panel; }, 3.0f));
        for (int frame = 0; frame < 90; ++frame)
        {
            EXPECT_LT(BannerStrength(), 0.01f) << "frame " << frame;
            harness_->Step(1);
        }
        // Drawn before (under) the card, whatever shows.
        std::vector<engine::Graphic*> order;
        engine::Canvas::CollectAllGraphics(order);
        engine::GameObject* cardObject = engine::GameObject::Find(card);
        ASSERT_NE(cardObject, nullptr);
        const auto at = [&](const engine::GameObject* o)
        {
            for (std::size_t i = 0; i < order.size(); ++i)
                if (&order[i]->gameObject() == o)
                    return static_cast<long>(i);
            return -1L;
        };
        const long cardAt = at(cardObject);
        ASSERT_GE(cardAt, 0);
        const long bannerAt = at(engine::GameObject::Find("PerfectBanner"));
        EXPECT_LT(bannerAt, cardAt);
    };
    watch("Pause_panel", "Card");
    Tap("QuitButton");
    watch("Confirm_Pop_Up_panel", "Card");
    Tap("NoButton");
    Settle("Pause_panel", "ResumeButton");
    Tap("ResumeButton");
    ASSERT_TRUE(harness_->RunUntil([&] { return Panel() == "Gameplay_panel"; }, 3.0f));
    harness_->RunSeconds(1.0f);
    EXPECT_LT(BannerStrength(), 0.01f) << "not held over from before the pause";
}

// The local video's panel in each shipped language: its texts are the
// language's own (read from the tables themselves), fit their boxes on the
// game's card, and its close button clicks like the game's buttons.
class ScreensLookVideo : public ScreensLook, public ::testing::WithParamInterface<const char*>
{
};

using screens_real::Table;

std::string TextOf(const char* name)
{
    engine::GameObject* o = engine::GameObject::Find(name);
    const engine::Text* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string("<no ") + name + ">";
}

TEST_P(ScreensLookVideo, TheVideoStandInSpeaksTheLanguageInTheGamesLook)
{
    const std::string language = GetParam();
    Open("video-" + language, true, 75, platform::AdFillMode::Fill, GetParam());
    StartRun();
    MissToTheOffer();
    Tap("ContinueVideoButton");
    harness_->RunSeconds(1.2f);
    ASSERT_TRUE(Shown("AdVideoPanel"));
    const nlohmann::json table = Table(language);
    const nlohmann::json english = Table("en");
    const auto expectTerm = [&](const char* object, const char* term, const std::string& seconds)
    {
        ASSERT_TRUE(table.contains(term)) << term;
        std::string want = table[term].get<std::string>();
        std::string inEnglish = english[term].get<std::string>();
        for (std::string* s : {&want, &inEnglish})
            if (const auto at = s->find("{[SECONDS]}"); at != std::string::npos)
                s->replace(at, 11, seconds);
        EXPECT_EQ(TextOf(object), want) << object;
        if (language != "en")
        {
            EXPECT_NE(TextOf(object), inEnglish) << object << " left in English";
        }
    };
    expectTerm("AdLabel", "AdVideo/Badge", "");
    expectTerm("AdTitle", "AdVideo/Title", "");
    expectTerm("AdPlaying", "AdVideo/Playing", "");
    expectTerm("AdCountdown", "AdVideo/Countdown", "4");  // 3.8 s of the five still to watch
    expectTerm("AdHint", "AdVideo/Hint", "");

    // Every text fits its box and stays on its card; the card is the game's.
    engine::Canvas::UpdateAllLayouts();
    engine::GameObject* card = engine::GameObject::Find("AdCard");
    ASSERT_NE(card, nullptr);
    for (const char* name : {"AdTitle", "AdPlaying", "AdCountdown", "AdHint", "AdLabel"})
    {
        engine::GameObject* o = engine::GameObject::Find(name);
        ASSERT_NE(o, nullptr) << name;
        engine::Text& text = *o->GetComponent<engine::Text>();
        text.Rasterize(1.0f);
        const engine::Rect box = o->GetComponent<engine::RectTransform>()->rect();
        EXPECT_LE(text.renderedSize().x, box.width + 1.0f) << name << ": " << text.text();
        EXPECT_LE(text.renderedSize().y, box.height + 1.0f) << name << ": " << text.text();
        if (std::string(name) != "AdLabel")
        {
            const engine::Rect r = RectOf(*o);
            const engine::Rect c = RectOf(*card);
            EXPECT_TRUE(r.xMin() >= c.xMin() && r.xMax() <= c.xMax() && r.yMin() >= c.yMin() &&
                        r.yMax() <= c.yMax())
                << name << " leaves the card";
        }
    }
    // The pause card (inactive now) is a card of the game's own.
    engine::Transform* pauseCard =
        engine::GameObject::Find("Canvas")->transform().Find("Pause_panel");
    for (const char* step : {"PauseMenuGroup", "Card"})
        pauseCard = pauseCard ? pauseCard->Find(step) : nullptr;
    ASSERT_NE(pauseCard, nullptr);
    const auto* gameCard = pauseCard->gameObject().GetComponent<engine::Image>();
    const auto* adCard = card->GetComponent<engine::Image>();
    ASSERT_TRUE(gameCard && adCard);
    EXPECT_EQ(adCard->sprite(), gameCard->sprite()) << "the game's card";

    Tap("AdCloseButton");
    EXPECT_TRUE(ClickPlaying()) << "the close button clicks like the game's buttons";
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreensLookVideo,
                         ::testing::ValuesIn(screens_real::kShippedLanguages),
                         screens_real::LanguageTestName);

// Where a world sprite is drawn, in screen pixels.
engine::Rect ScreenBounds(const engine::SpriteRenderer& r)
{
    const engine::Camera* camera = engine::Camera::main();
    const engine::Rect b = r.bounds();
    const engine::Vector3 lo = camera->WorldToScreenPoint({b.xMin(), b.yMin(), 0.0f});
    const engine::Vector3 hi = camera->WorldToScreenPoint({b.xMax(), b.yMax(), 0.0f});
    return engine::Rect::MinMax(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x),
                                std::max(lo.y, hi.y));
}

void CollectSprites(engine::Transform& t, std::vector<engine::SpriteRenderer*>& out)
{
    if (!t.gameObject().activeInHierarchy())
        return;
    for (const auto& c : t.gameObject().components())
        if (auto* r = dynamic_cast<engine::SpriteRenderer*>(c.get());
            r && r->enabled() && r->sprite())
            out.push_back(r);
    for (int i = 0; i < t.childCount(); ++i) CollectSprites(*t.GetChild(i), out);
}

// The menu's buttons and the course (poles, platforms, items, signs, the
// cat) that would show through them: the pairs that meet on screen now.
std::vector<std::string> CourseUnderMenuButtons()
{
    std::vector<std::string> hits;
    engine::GameObject* menu = engine::GameObject::Find("Main_menu_panel");
    engine::GameObject* world = engine::GameObject::Find("World");
    if (!menu || !world || !engine::Camera::main())
        return hits;
    engine::Canvas::UpdateAllLayouts();
    std::vector<engine::SpriteRenderer*> course;
    CollectSprites(world->transform(), course);
    const engine::Rect screen{0.0f, 0.0f, 720.0f, 1280.0f};
    for (const char* name :
         {"PlayButton", "SkinsButton", "RewardButton", "SettingsButton", "AchievementsButton",
          "LeaderboardsButton", "LikeButton", "ShareButton"})
    {
        engine::GameObject* button = engine::GameObject::Find(name);
        if (!button)
            continue;
        const engine::Rect b = RectOf(*button);
        if (!Overlap(b, screen))
            continue;
        for (engine::SpriteRenderer* r : course)
            if (Overlap(b, ScreenBounds(*r)))
                hits.push_back(r->gameObject().name() + " under " + name);
    }
    return hits;
}

// The menu sits one view to the left of the course: neither at start, nor
// while the view pans into a run or back out of one, nor after the pause's
// way back to the menu does any of the course show through its buttons.
TEST_F(ScreensLook, TheCourseNeverRunsUnderTheMenusButtons)
{
    Open("menu-course", true);
    const auto watch = [&](const char* step, const std::function<bool()>& until, float limit)
    {
        SCOPED_TRACE(step);
        const int frames = static_cast<int>(limit * 60.0f);
        for (int f = 0; f < frames && !until(); ++f)
        {
            for (const std::string& hit : CourseUnderMenuButtons())
                ADD_FAILURE() << step << ", frame " << f << ": " << hit;
            harness_->Step(1);
        }
    };
    Settle("Main_menu_panel", "PlayButton");
    watch(
        "the first menu", [] { return false; }, 0.5f);
    Tap("PlayButton");
    watch(
        "into the run", [] { return game::GameManager::State() == GameState::Running; }, 3.0f);
    ASSERT_EQ(game::GameManager::State(), GameState::Running);
    const Outcome jump = bot_.Jump(*harness_);
    ASSERT_TRUE(jump == Outcome::Landed || jump == Outcome::Perfect);
    harness_->RunSeconds(1.2f);
    MissToTheOffer();
    Tap("ContinueDeclineButton");
    watch(
        "back to the menu", [] { return false; }, 2.5f);
    ASSERT_EQ(game::GameManager::State(), GameState::Menu);
    Tap("PlayButton");
    watch(
        "into the next run", [] { return game::GameManager::State() == GameState::Running; }, 3.0f);
    ASSERT_TRUE(RunUntilState(GameState::Running));
    harness_->RunSeconds(0.5f);
    Tap("PauseButton");
    Settle("Pause_panel", "MenuFadeButton");
    Tap("MenuFadeButton");
    ASSERT_TRUE(
        harness_->RunUntil([] { return game::GameManager::State() == GameState::Menu; }, 8.0f));
    Settle("Main_menu_panel", "PlayButton");
    watch(
        "the menu after the pause's way back", [] { return false; }, 0.5f);
}

// After a continue the cat drops back onto its pole from under the score
// box: at no frame of the drop is it drawn behind the HUD.
TEST_F(ScreensLook, TheCatDropsBackUnderTheScoreBoxAfterAContinue)
{
    Open("continue-drop", true, 75, platform::AdFillMode::NoFill);
    StartRun();
    const Outcome jump = bot_.Jump(*harness_);
    ASSERT_TRUE(jump == Outcome::Landed || jump == Outcome::Perfect);
    harness_->RunSeconds(1.2f);
    MissToTheOffer();
    Tap("ContinueGemsButton");
    ASSERT_EQ(game::GameManager::State(), GameState::Running);
    engine::GameObject* cat = engine::GameObject::Find("Cat");
    ASSERT_NE(cat, nullptr);
    int frames = 0;
    for (; frames < 300 && !game::AutoplayBot::ReadyToJump(); ++frames)
    {
        engine::Canvas::UpdateAllLayouts();
        std::vector<engine::SpriteRenderer*> sprites;
        CollectSprites(cat->transform(), sprites);
        for (const char* hud : {"PointsGroup", "GemCount", "PauseButton"})
        {
            engine::GameObject* o = engine::GameObject::Find(hud);
            if (!o)
                continue;
            for (engine::SpriteRenderer* r : sprites)
                EXPECT_FALSE(Overlap(ScreenBounds(*r), RectOf(*o)))
                    << r->gameObject().name() << " behind " << hud << " at frame " << frames;
        }
        harness_->Step(1);
    }
    EXPECT_TRUE(game::AutoplayBot::ReadyToJump()) << "the cat stands on its pole again";
    EXPECT_GT(frames, 10) << "it drops, it does not appear on the pole";
    const Outcome next = bot_.Jump(*harness_);
    EXPECT_TRUE(next == Outcome::Landed || next == Outcome::Perfect) << "and the run goes on";
}

}  // namespace
