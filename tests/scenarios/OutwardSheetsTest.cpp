// The desktop's share sheet, the settings screen and the rate prompt in each
// shipped language, on the real game scene, headless: their words are the
// language's own and fit, and the back key closes the sheet and leaves the
// settings screen as its back button would.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SharedData.h"
#include "game/services/SocialLinks.h"
#include "game/world/AutoplaySession.h"
#include "scenarios/OutwardScene.h"

namespace
{
using game::Harness;

// Runs every test once per shipped language on the real scene: a test puts the language and any
// saved values in place, calls Open, then taps buttons by object name and reads what the scene
// shows. The expected words come from that language's own term table, so rewording a translation
// needs no change here, while a term not taken from the table fails. Language and saves are set
// before Open in each test, so the game starts with them.
engine::Text& TextOf(const std::string& name)
{
    engine::GameObject* o = engine::GameObject::Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->GetComponent<engine::Text>();
}

// The words sit in a child named Caption, not on the button object, so the button's own Text is
// not what is read. Call it only once the button is in the scene.
engine::Text& CaptionOf(const std::string& button)
{
    engine::Transform* caption = engine::GameObject::Find(button)->transform().Find("Caption");
    EXPECT_NE(caption, nullptr) << button;
    return *caption->gameObject().GetComponent<engine::Text>();
}

// The text, set as it would be, fits its box.
void ExpectFits(engine::Text& text, const std::string& words)
{
    // This replaces what the label shows, so a caller that needs the old words keeps a copy and
    // puts them back.
    text.SetText(words);
    text.Rasterize(1.0f);
    const engine::Rect box = text.gameObject().GetComponent<engine::RectTransform>()->rect();
    // One unit of slack on each side absorbs rounding in the rasterized size: a box 200 wide takes
    // words up to 201.
    EXPECT_LE(text.renderedSize().x, box.width + 1.0f) << words;
    EXPECT_LE(text.renderedSize().y, box.height + 1.0f) << words;
}

class OutwardSheets : public outward::OutwardScene,
                      public ::testing::WithParamInterface<const char*>
{
protected:
    // Steps two frames after the press, so the checks that follow see its result and not the frame
    // it arrived in.
    void Escape()
    {
        harness->KeyEscape();
        harness->Step(2);
    }
};

TEST_P(OutwardSheets, TheShareSheetSpeaksThePlayersLanguageAndTheBackKeyClosesIt)
{
    language = GetParam();
    Save([] { engine::PlayerPrefs::SetInt(game::SharedData::FACEBOOK_PAGE_VISITED, 1); });
    Open();
    Tap("ShareButton");
    ASSERT_NE(Harness::FindActive("ShareSheet"), nullptr);
    const nlohmann::json table = screens_real::Table(language);
    const nlohmann::json english = screens_real::Table("en");
    for (const auto& [button, term] :
         {std::pair{"ShareCopyButton", "Share/Copy"}, std::pair{"ShareCloseButton", "Share/Close"}})
    {
        // Checked before the lookup, as operator[] on a const json object needs the key to be
        // there.
        ASSERT_TRUE(table.contains(term)) << term;
        EXPECT_EQ(CaptionOf(button).text(), table[term].get<std::string>()) << button;
        // English is left out because its table would be compared with itself and could not
        // differ.
        if (language != "en")
        {
            EXPECT_NE(CaptionOf(button).text(), english[term].get<std::string>())
                << button << " left in English";
        }
    }
    // The sheet's title and the request's subject name this game, in the language.
    ASSERT_FALSE(Host().shares.empty());
    // A reference into the host's list, so it is read only before the share button is tapped
    // again, which could grow that list.
    const platform::ShareRequest& request = Host().shares.back();
    for (const auto& [said, term] :
         {std::pair{request.title, "Share/Title"}, std::pair{request.subject, "Share/Subject"}})
    {
        EXPECT_EQ(said, table[term].get<std::string>()) << term;
        // The search minds case: the name has to appear in small letters, as in the tag.
        EXPECT_NE(said.find("tailhop"), std::string::npos) << term << ": " << said;
    }
    engine::Transform* title = Harness::FindActive("ShareSheet")->transform().Find("Card/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->gameObject().GetComponent<engine::Text>()->text(), request.title);
    EXPECT_EQ(TextOf("ShareText").text(), request.text);
    Tap("ShareCopyButton");
    engine::Text& copied = TextOf("ShareCopied");
    const std::string said = copied.text();
    EXPECT_EQ(said, table["Share/Copied"].get<std::string>());
    ASSERT_FALSE(Host().copiedTexts.empty());
    EXPECT_EQ(Host().copiedTexts.back(), game::SocialLinks::GamePageUrl);
    // The label now holds the success message, so the second tap has to replace it, not just leave
    // it standing.
    Host().clipboardWorks = false;  // no clipboard to take it
    Tap("ShareCopyButton");
    EXPECT_EQ(copied.text(), table["Share/CopyFailed"].get<std::string>());
    ASSERT_TRUE(harness->Screenshot((dir / ("share-" + language + ".png")).string()));
    // Both messages share one label, so each is measured in the same box, whichever of them the
    // taps above left there.
    for (const char* term : {"Share/Copied", "Share/CopyFailed"})
        ExpectFits(copied, table[term].get<std::string>());
    // Leaves words in the label as the sheet closes; the empty text after reopening then shows
    // that opening cleared it.
    copied.SetText(said);

    Escape();
    EXPECT_EQ(Harness::FindActive("ShareSheet"), nullptr) << "the back key left the sheet up";
    EXPECT_EQ(harness->Dump()["activePanel"], "Main_menu_panel");
    Tap("ShareButton");
    EXPECT_EQ(TextOf("ShareCopied").text(), "") << "the sheet opened again starts afresh";
    Tap("ShareCloseButton");
    EXPECT_EQ(Harness::FindActive("ShareSheet"), nullptr);
    // On the menu itself the key does nothing.
    Escape();
    EXPECT_TRUE(MenuShown());
    EXPECT_NE(Harness::FindActive("PlayButton"), nullptr);
}

TEST_P(OutwardSheets, TheBackKeyLeavesTheSettingsScreenAsItsBackButtonWould)
{
    language = GetParam();
    Open();
    Tap("SettingsButton");
    ASSERT_TRUE(PanelShown("Settings_panel"));
    ASSERT_NE(Harness::FindActive("back_button"), nullptr);
    ASSERT_TRUE(harness->Screenshot((dir / ("settings-" + language + ".png")).string()));
    Escape();
    EXPECT_TRUE(MenuShown());
    // One entry with the menu shown means that going back did not stack the menu on top of the
    // settings screen.
    EXPECT_EQ(harness->Dump()["historyDepth"], 1);
    // And in again: the screen still answers.
    Tap("SettingsButton");
    ASSERT_TRUE(PanelShown("Settings_panel"));
    Tap("SoundToggle");
    // A single tap gives false, so the sound was on before it and the toggle took exactly one tap.
    EXPECT_EQ(harness->Dump()["settings"]["sound"], false);
}

TEST_P(OutwardSheets, TheRatePromptAsksInThePlayersLanguage)
{
    language = GetParam();
    // 900 seconds is a quarter of an hour of earlier play, in the save before the game starts, so
    // one short run is enough to bring the prompt.
    Save([] { engine::PlayerPrefs::SetFloat(game::SharedData::PLAYER_TOTAL_PLAY_TIME, 900.0f); });
    Open();
    game::AutoplayOptions one;
    one.runs = 1;
    one.landingsPerRun = 1;
    // The session has to report its one run as finished before the panel is looked for; otherwise
    // a missing prompt could just mean that no run ended.
    ASSERT_EQ(game::AutoplaySession(*harness, one).Play().runs, 1);
    ASSERT_TRUE(PanelShown("RateGame_panel"));
    const nlohmann::json table = screens_real::Table(language);
    EXPECT_EQ(CaptionOf("RateYesButton").text(), table["RateGame/Rate"].get<std::string>());
    EXPECT_EQ(CaptionOf("RateLaterButton").text(), table["RateGame/Later"].get<std::string>());
    ASSERT_TRUE(harness->Screenshot((dir / ("rate-" + language + ".png")).string()));
    Tap("RateLaterButton");
    EXPECT_TRUE(MenuShown());
}

INSTANTIATE_TEST_SUITE_P(Languages, OutwardSheets,
                         ::testing::ValuesIn(screens_real::kShippedLanguages),
                         screens_real::LanguageTestName);

}  // namespace
