// The settings screen's language entry, on the real scene headless: the list
// names every language in its own words, a pick is saved and the whole game
// is made again in it, it outlasts a restart, and --lang still outranks it.
#include <gtest/gtest.h>

#include <string>

#include "engine/i18n/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/scene/Harness.h"
#include "game/services/LanguageChoice.h"
#include "scenarios/OutwardScene.h"
#include "support/OutputDir.h"

namespace
{
using game::Harness;
using game::LanguageChoice;

// Reads the text of the "Caption" child under a named active button. A missing button or child is
// recorded as a failure and gives "", so the test goes on instead of dereferencing null.
std::string CaptionOf(const std::string& button)
{
    engine::GameObject* o = Harness::FindActive(button);
    EXPECT_NE(o, nullptr) << button;
    if (!o)
        return "";
    engine::Transform* caption = o->transform().Find("Caption");
    EXPECT_NE(caption, nullptr) << button;
    return caption ? caption->gameObject().GetComponent<engine::Text>()->text() : "";
}

class LanguageChoiceTest : public outward::OutwardScene
{
protected:
    // The command line flag and the current language are static state that outlives the fixture,
    // so both are put back here; otherwise one test's "de" or "fr" would carry into the next in
    // the same process.
    void TearDown() override
    {
        LanguageChoice::SetGivenOnCommandLine(false);
        OutwardScene::TearDown();
        engine::Localization::SetLanguage("en");
    }
    // Needs the screen that holds SettingsButton, so after a pick it is called again from the
    // menu. A failed assertion here ends only this helper, not the test that called it.
    void OpenSettings()
    {
        Tap("SettingsButton");
        ASSERT_TRUE(PanelShown("Settings_panel"));
    }
    // Ends the running game first, then reads the stored pick. The harness is gone afterwards, so
    // a test calls this last or follows it with Open(). The lambda fills a local by reference,
    // which relies on Save running it before returning.
    std::string Saved()
    {
        harness.reset();
        std::string saved;
        Save([&saved] { saved = engine::PlayerPrefs::GetString(LanguageChoice::LANGUAGE); });
        return saved;
    }
};

TEST_F(LanguageChoiceTest, APickIsSavedMadeAgainEverywhereAndOutlastsARestart)
{
    Open();
    OpenSettings();
    EXPECT_EQ(CaptionOf("SettingsLanguageButton"), "English");
    EXPECT_EQ(Harness::FindActive("LanguageList"), nullptr) << "the list waits for the pill";
    ASSERT_TRUE(
        harness->Screenshot((testsupport::OutputDir("language") / "settings.png").string()));
    Tap("SettingsLanguageButton");
    ASSERT_NE(Harness::FindActive("LanguageList"), nullptr);
    ASSERT_TRUE(harness->Screenshot((testsupport::OutputDir("language") / "list.png").string()));
    // Each code names its row's button: "pt-br" is looked up as Language_pt-br and must read
    // "Português", whatever language is in use.
    for (const auto& [code, name] : {std::pair{"de", "Deutsch"}, std::pair{"pl", "Polski"},
                                     std::pair{"pt-br", "Português"}, std::pair{"tr", "Türkçe"}})
        EXPECT_EQ(CaptionOf(std::string("Language_") + code), name);

    Tap("Language_de");
    ASSERT_TRUE(MenuShown()) << "the game is made again, from the menu";
    EXPECT_EQ(harness->Dump()["language"], "de");
    OpenSettings();
    EXPECT_EQ(CaptionOf("SettingsLanguageButton"), "Deutsch");
    ASSERT_TRUE(
        harness->Screenshot((testsupport::OutputDir("language") / "settings-de.png").string()));
    // Compared with the German table itself, so a reworded translation does not break the test.
    EXPECT_EQ(CaptionOf("SettingsRateButton"), engine::Localization::GetIn("de", "Settings/Rate"));
    EXPECT_EQ(Saved(), "de");

    engine::Localization::SetLanguage("en");  // a new launch starts from the device's
    Open();
    EXPECT_EQ(harness->Dump()["language"], "de") << "the saved pick outlasts a restart";
}

TEST_F(LanguageChoiceTest, TheLanguageInUseClosesTheListAndAFlagOutranksTheSavedPick)
{
    // Stored before Open(), so the scene starts with the pick already there.
    Save([] { engine::PlayerPrefs::SetString(LanguageChoice::LANGUAGE, "fr"); });
    Open();
    EXPECT_EQ(harness->Dump()["language"], "fr");
    OpenSettings();
    Tap("SettingsLanguageButton");
    // Picking the language in use leaves Settings on top, whereas a different pick, such as "de"
    // above, lands on the menu.
    Tap("Language_fr");
    EXPECT_EQ(Harness::FindActive("LanguageList"), nullptr);
    EXPECT_EQ(harness->Dump()["activePanel"], "Settings_panel") << "nothing was made again";

    LanguageChoice::SetGivenOnCommandLine(true);  // --lang en
    // Differs from the saved "fr", so the dump shows which of the two won.
    language = "en";
    Open();
    EXPECT_EQ(harness->Dump()["language"], "en");
    EXPECT_EQ(Saved(), "fr") << "the saved pick is kept for launches without the flag";
}

TEST_F(LanguageChoiceTest, ASavedLanguageWithoutATableIsIgnored)
{
    // A stored value is free text, so one that names no language must leave the game in "en".
    Save([] { engine::PlayerPrefs::SetString(LanguageChoice::LANGUAGE, "../../etc/passwd"); });
    Open();
    EXPECT_EQ(harness->Dump()["language"], "en");
}

}  // namespace
