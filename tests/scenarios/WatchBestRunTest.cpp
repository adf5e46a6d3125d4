// "Watch your best run" on the leaderboard: the launch with the best run
// plays again in the game's own scene under its tag, the way out brings the
// leaderboard back on the player's own saved data, and nothing saved changes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/replay/BestRunWatch.h"
#include "game/replay/ReplayLibrary.h"
#include "game/scene/Harness.h"
#include "game/services/LeaderboardManager.h"
#include "game/world/AutoplaySession.h"
#include "support/TempDir.h"

namespace
{
namespace fs = std::filesystem;
using game::BestRunWatch;
using game::GameManager;
using game::GameState;
using game::Harness;

// Returns the whole preferences database as SQL text, so that two moments can be compared as plain
// strings. The file is opened read-only, so taking the dump cannot itself change what is compared.
// Since stderr joins the output, a failing sqlite3 gives its error message as the result; a pipe
// that cannot be opened gives an empty string.
std::string SavedValues(const std::string& data)
{
    std::string all;
    const std::string cmd = "sqlite3 -readonly " + data + "/prefs.sqlite .dump 2>&1";
    if (std::FILE* pipe = popen(cmd.c_str(), "r"))
    {
        // A dump line longer than 4095 characters arrives in several pieces; appending them in
        // order puts it back together unchanged.
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe)) all += buffer;
        pclose(pipe);
    }
    return all;
}

// Both harnesses of a test are built from the same folder, so the second one starts from what the
// first left on disk.
game::HarnessOptions Options(const std::string& data)
{
    game::HarnessOptions o;
    o.dataDir = data;
    o.seed = 9;
    o.offerWatch = true;
    return o;
}

TEST(WatchBestRun, TheBestRunPlaysUnderItsTagAndTheWayOutBringsTheLeaderboardBack)
{
    testsupport::TempDir dir;
    {
        // The inner scope destroys this harness before the next one opens the same folder, so the
        // two never hold it at once.
        Harness played(Options(dir.Path()));
        ASSERT_TRUE(played.ok());
        game::AutoplayOptions bot;
        bot.runs = 1;
        bot.landingsPerRun = 4;
        bot.seed = 9;
        const game::AutoplaySummary s = game::AutoplaySession(played, bot).Play();
        ASSERT_GT(s.best, 0);
    }
    // The recording is looked up on disk, because the files are what the second harness has to
    // find the run by.
    const std::string best = game::ReplayLibrary::Best(dir.Path() + "/replays");
    ASSERT_FALSE(best.empty());

    Harness harness(Options(dir.Path()));
    ASSERT_TRUE(harness.ok());
    ASSERT_TRUE(harness.RunUntil([] { return GameManager::State() == GameState::Menu; }, 10.0f));
    harness.RunSeconds(1.0f);
    ASSERT_TRUE(harness.Tap("LeaderboardsButton"));
    ASSERT_TRUE(
        harness.RunUntil([] { return Harness::FindActive("LeaderboardWatchButton"); }, 3.0f));
    const fs::path shots = fs::path(TAILHOP_BUILD_DIR) / "replay-watch";
    fs::create_directories(shots);
    EXPECT_TRUE(harness.Screenshot((shots / "leaderboard.png").string()));
    // Taken with the leaderboard already open, so whatever starting up and getting here wrote is
    // part of the baseline and not blamed on watching.
    const std::string before = SavedValues(dir.Path());
    // Without this, two equal error messages or two empty dumps would compare as equal and the
    // later checks would pass without having seen any saved data.
    ASSERT_NE(before.find("PlayerBestScore"), std::string::npos);

    ASSERT_TRUE(harness.Tap("LeaderboardWatchButton"));
    // The same pointer is used after each stop and for the second watch, so the test relies on the
    // instance outliving a single watch.
    BestRunWatch* watch = BestRunWatch::Instance();
    ASSERT_NE(watch, nullptr);
    EXPECT_TRUE(watch->watching());
    EXPECT_NE(Harness::FindActive(BestRunWatch::kTagName), nullptr);
    EXPECT_NE(Harness::FindActive(BestRunWatch::kCloseName), nullptr);
    // The recorded run plays: the bot's run starts again, by itself.
    ASSERT_TRUE(harness.RunUntil([] { return GameManager::State() == GameState::Running; }, 20.0f));
    // Checking again some way into the run shows that going live does not end the watch or take
    // its tag away.
    harness.RunSeconds(2.0f);
    EXPECT_TRUE(watch->watching());
    EXPECT_NE(Harness::FindActive(BestRunWatch::kTagName), nullptr) << "the tag stays on";
    EXPECT_TRUE(harness.Screenshot((shots / "watching.png").string()));

    // The window's back key, as the window hands it over while watching.
    engine::InputEvent back;
    back.kind = engine::InputEvent::Kind::KeyDown;
    back.key = engine::KeyCode::Escape;
    watch->OnDeviceInput(back);
    // The way out is given two frames to take effect before the watch and its tag are expected to
    // be gone.
    harness.Step(2);
    EXPECT_FALSE(watch->watching());
    EXPECT_EQ(Harness::FindActive(BestRunWatch::kTagName), nullptr);
    ASSERT_TRUE(
        harness.RunUntil([] { return Harness::FindActive("LeaderboardScreen") != nullptr; }, 5.0f))
        << "back where the player was";
    EXPECT_EQ(GameManager::State(), GameState::Menu);
    EXPECT_TRUE(harness.Screenshot((shots / "back.png").string()));
    // The dump covers every table, so an added, removed or altered row would show up, not just a
    // different best score.
    EXPECT_EQ(SavedValues(dir.Path()), before) << "watching changed the saved game";

    // Again, and out by the tag's close button, pressed in the window.
    ASSERT_TRUE(
        harness.RunUntil([] { return Harness::FindActive("LeaderboardWatchButton"); }, 3.0f));
    harness.RunSeconds(1.0f);  // the screen slides in
    ASSERT_TRUE(harness.Tap("LeaderboardWatchButton"));
    ASSERT_TRUE(watch->watching());
    harness.Step(30);
    engine::Vector2 centre;
    // The position comes back through the second argument. A false result ends the test here,
    // instead of pressing at a point that was never filled in.
    ASSERT_TRUE(Harness::ScreenCentre(*Harness::FindActive(BestRunWatch::kCloseName), centre));
    engine::InputEvent press;
    // No release follows: the press alone has to end the watch.
    press.kind = engine::InputEvent::Kind::MouseDown;
    press.position = centre;
    watch->OnDeviceInput(press);
    harness.Step(2);
    EXPECT_FALSE(watch->watching());
    EXPECT_TRUE(
        harness.RunUntil([] { return Harness::FindActive("LeaderboardScreen") != nullptr; }, 5.0f));
    // Compared with the first baseline again, so this covers both watches together.
    EXPECT_EQ(SavedValues(dir.Path()), before);
}

// The text of `name`'s label (itself or its caption) fits its box as drawn.
void ExpectFits(const char* name, const std::string& language)
{
    engine::GameObject* object = Harness::FindActive(name);
    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // line.
    ASSERT_NE(object, nullptr) << language << ": no " << name;
    engine::Text* text = object->GetComponentInChildren<engine::Text>();
    ASSERT_NE(text, nullptr) << name;
    // A label that still shows its lookup term has no translation in this language. Both terms are
    // checked whichever object is given, so one helper serves the button and the tag.
    EXPECT_NE(text->text(), BestRunWatch::kWatchTerm) << language;
    EXPECT_NE(text->text(), BestRunWatch::kTagTerm) << language;
    // Drawn first, so that the size read next belongs to the text in the current language.
    text->Rasterize(1.0f);
    const engine::Vector2 size = text->renderedSize();
    const engine::Rect box = text->gameObject().GetComponent<engine::RectTransform>()->rect();
    // One unit of slack per side absorbs rounding: in a box 200 wide, text of 200.8 passes and
    // 201.5 fails.
    EXPECT_TRUE(size.x <= box.width + 1.0f && size.y <= box.height + 1.0f)
        << language << ": \"" << text->text() << "\" takes " << size.x << " x " << size.y << " in "
        << box.width << " x " << box.height;
}

// In every shipped language the button and the tag say it, within their boxes.
TEST(WatchBestRun, TheButtonAndTheTagSpeakEveryShippedLanguageWithinTheirBoxes)
{
    testsupport::TempDir dir;
    {
        Harness played(Options(dir.Path()));
        game::AutoplayOptions bot;
        // Any recorded run will do here; its score is not checked.
        bot.landingsPerRun = 2;
        game::AutoplaySession(played, bot).Play();
    }
    Harness harness(Options(dir.Path()));
    ASSERT_TRUE(harness.RunUntil([] { return GameManager::State() == GameState::Menu; }, 10.0f));
    const std::vector<std::string> languages = engine::Localization::Languages();
    // An empty or short language list would let the loop below pass having checked little or
    // nothing.
    ASSERT_GE(languages.size(), 4u);
    const fs::path shots = fs::path(TAILHOP_BUILD_DIR) / "replay-watch";
    fs::create_directories(shots);
    for (const std::string& code : languages)
    {
        SCOPED_TRACE(code);
        // Each round starts from the menu, which the wait at the end of the previous round
        // guarantees.
        engine::Localization::SetLanguage(code);
        game::LeaderboardManager::ShowLeaderboardsUI();
        harness.RunSeconds(1.0f);
        ExpectFits("LeaderboardWatchButton", code);
        EXPECT_TRUE(harness.Screenshot((shots / (code + "-leaderboard.png")).string()));
        ASSERT_TRUE(harness.Tap("LeaderboardWatchButton"));
        ASSERT_TRUE(BestRunWatch::Instance()->watching());
        ExpectFits(BestRunWatch::kTagName, code);
        // Stopped by a direct request, since the key and the close button are covered by the test
        // above.
        BestRunWatch::Instance()->RequestStop();
        harness.Step(2);
        ASSERT_FALSE(BestRunWatch::Instance()->watching());
        ASSERT_TRUE(
            harness.RunUntil([] { return GameManager::State() == GameState::Menu; }, 10.0f));
        EXPECT_EQ(engine::Localization::Language(), code) << "the player's language comes back";
    }
}

}  // namespace
