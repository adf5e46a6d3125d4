/*
 * Checks text lookup at three levels: the JSON tables in the source tree, small tables written to
 * a temporary directory, and the bare functions that fill parameters and read the system language.
 * The shipped tables are parsed a second time straight from their files, so what Localization
 * returns is compared with the text as written. Language, tables and log history belong to the
 * whole process and not to a test. The fixtures therefore clear the log before a test and go back
 * to English after it, and the tests then count log messages to tell a real translation from a
 * fallback.
 */
#include "engine/i18n/Localization.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "engine/core/Log.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using engine::Localization;
using engine::Log;

namespace
{

using testsupport::ScopedEnv;

// Built from the source directory given at compile time, so the tests do not depend on the
// directory they are started from.
const std::string kShippedTables = std::string(TAILHOP_SOURCE_DIR) + "/assets/i18n";

class ShippedTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        // Cleared before Load, so that messages from loading count towards the test while those of
        // earlier tests do not.
        Log::ClearHistory();
        ASSERT_TRUE(Localization::Load(kShippedTables));
    }
    void TearDown() override
    {
        Localization::SetLanguage("en");
        Log::SetEcho(true);
    }
};

// Collects the names between "{[" and "]}": "{[SCORE]}.points" gives {"SCORE"}. Being a set, it
// lets a translation reorder or repeat its parameters, but not drop or rename one.
std::set<std::string> ParamsOf(const std::string& text)
{
    std::set<std::string> names;
    const std::regex param(R"(\{\[([^\]]*)\]\})");
    for (std::sregex_iterator it(text.begin(), text.end(), param), end; it != end; ++it)
        names.insert((*it)[1]);
    return names;
}

// The table files as written, term -> text.
std::map<std::string, std::string> ReadTable(const std::string& language)
{
    std::ifstream in(kShippedTables + "/" + language + ".json");
    // A missing file or a value that is not a string makes the JSON library throw, which fails the
    // test instead of yielding a partial table.
    return nlohmann::json::parse(in).get<std::map<std::string, std::string>>();
}

TEST_F(ShippedTablesTest, EveryLanguageHasEveryEnglishTermWithTheSameParams)
{
    const std::vector<std::string> languages = Localization::Languages();
    // The list is exact and sorted, so adding a table file means adding its code here.
    EXPECT_EQ(languages, (std::vector<std::string>{"de", "en", "es", "fr"}));

    // The terms the game's screens look up by name.
    for (const char* term : {"PointsGroup/Score", "PointsGroup/BestScore", "PointsGroup/NewBest",
                             "Ready", "Settings/SoundOn", "Settings/SoundOff"})
        EXPECT_TRUE(Localization::HasTerm(term)) << term;

    const auto english = ReadTable("en");
    for (const std::string& language : languages)
    {
        SCOPED_TRACE(language);
        const auto table = ReadTable(language);
        ASSERT_TRUE(Localization::SetLanguage(language));
        // The two loops check opposite directions: this one finds terms that English lacks, the
        // next one terms that this language lacks.
        for (const auto& [term, text] : table)
            EXPECT_EQ(english.count(term), 1u) << "a term English lacks: " << term;
        for (const auto& [term, text] : english)
        {
            // This has to stop the test, because at() below throws for a term that is not there.
            ASSERT_EQ(table.count(term), 1u) << "missing " << term;
            EXPECT_FALSE(table.at(term).empty()) << term;
            EXPECT_EQ(ParamsOf(table.at(term)), ParamsOf(text)) << term;
            // Without parameters Get leaves the placeholders in place, so its result can be
            // compared with the raw file text.
            EXPECT_EQ(Localization::Get(term), table.at(term));
        }
    }
    // Checked after all languages have been read: a lookup that fell back to English or to the
    // term's own name would have left one of these messages.
    EXPECT_FALSE(Log::Contains("using English"));
    EXPECT_FALSE(Log::Contains("missing term"));
}

// A score text is one string holding a number and a label with a dot between them. German gives
// "12.Punkte" for 12, which splits into "12" and "Punkte"; a second dot in a translation would
// make the split ambiguous.
TEST_F(ShippedTablesTest, ScoreTemplatesSplitIntoNumberAndLabelAtTheOnlyDot)
{
    for (const std::string& language : Localization::Languages())
    {
        SCOPED_TRACE(language);
        Localization::SetLanguage(language);
        const std::string text = Localization::Get("PointsGroup/Score", {{"SCORE", "12"}});
        ASSERT_EQ(std::count(text.begin(), text.end(), '.'), 1) << text;
        const std::string number = text.substr(0, text.find('.'));
        const std::string label = text.substr(text.find('.') + 1);
        EXPECT_EQ(number, "12");
        EXPECT_FALSE(label.empty());
        // A leftover "{[" would mean the label holds a parameter that the call did not fill.
        EXPECT_EQ(label.find("{["), std::string::npos);
    }
}

TEST_F(ShippedTablesTest, LanguageCodesFromFlagsAndLocalesPickTheirTable)
{
    struct Case
    {
        const char* code;
        bool found;
        const char* language;
    };
    // Only the language part picks the table: case, region, encoding and modifier are ignored. A
    // code without a table returns false, with English as the current language.
    const Case cases[] = {{"de", true, "de"},          {"de_DE.UTF-8", true, "de"},
                          {"FR-ca", true, "fr"},       {"es_ES@euro", true, "es"},
                          {"en_GB", true, "en"},       {"xx", false, "en"},
                          {"pt_BR.UTF-8", false, "en"}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(Localization::SetLanguage(c.code), c.found) << c.code;
        EXPECT_EQ(Localization::Language(), c.language) << c.code;
    }
    Localization::SetLanguage("de");
    EXPECT_EQ(Localization::Get("Settings/SoundOff"), "Ton aus");
    EXPECT_EQ(Localization::Get("PointsGroup/Score", {{"SCORE", "7"}}), "7.Punkte");
}

TEST_F(ShippedTablesTest, AMissingTermReadsAsItselfAndIsLoggedOnce)
{
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Localization::Get("Shop/NoSuchTerm"), "Shop/NoSuchTerm");
    EXPECT_EQ(Localization::Get("Other/Missing", {{"SCORE", "1"}}), "Other/Missing");
    // Three lookups of one term give one message. The total of two below shows that the record is
    // kept per term, since Other/Missing still gets its own.
    EXPECT_EQ(Log::Count("missing term \"Shop/NoSuchTerm\""), 1u);
    EXPECT_EQ(Log::Count("missing term"), 2u);
    EXPECT_FALSE(Localization::HasTerm("Shop/NoSuchTerm"));
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG. The C and POSIX locales name no language and
// give English, as does having none of the three.
TEST(LocalizationSystemTest, SystemLanguageFollowsThePosixOrder)
{
    struct Case
    {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", "de_DE.UTF-8", "es_ES.UTF-8", "fr"},
        {nullptr, "de_DE.UTF-8", "es_ES.UTF-8", "de"},
        {"", "", "es_ES.UTF-8", "es"},  // empty values do not count
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, nullptr, "en"},
    };
    for (const Case& c : cases)
    {
        // Each row sets out all three variables, so the locale of the machine running the tests
        // cannot decide the result. The guards live for one pass of the loop.
        const ScopedEnv all("LC_ALL", c.lcAll), messages("LC_MESSAGES", c.lcMessages),
            lang("LANG", c.lang);
        EXPECT_EQ(Localization::SystemLanguage(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

struct ParamCase
{
    const char* text;
    engine::LocalizationParams params;
    const char* expected;
};

TEST(LocalizationParamsTest, FillsNamedParamsInOnePass)
{
    // A parameter without a value stays as written, and so does an opening without its close. In
    // "{[ {[SCORE]}" the first opening matches no parameter, yet the scan must still find the real
    // one after it, giving "{[ 1".
    const ParamCase cases[] = {
        {"{[SCORE]}.points", {{"SCORE", "12"}}, "12.points"},
        {"{[A]} and {[B]}, {[A]}!", {{"A", "x"}, {"B", "y"}}, "x and y, x!"},
        {"{[SCORE]}.points", {}, "{[SCORE]}.points"},
        {"{[OTHER]} {[SCORE]}", {{"SCORE", "3"}}, "{[OTHER]} 3"},
        {"{[SCORE]}", {{"SCORE", "{[SCORE]}"}}, "{[SCORE]}"},  // values are not expanded again
        {"open {[SCORE", {{"SCORE", "1"}}, "open {[SCORE"},
        {"{[ {[SCORE]}", {{"SCORE", "1"}}, "{[ 1"},
        {"", {{"SCORE", "1"}}, ""},
        {"Kätzchen {[N]}🐈", {{"N", "5"}}, "Kätzchen 5🐈"},
    };
    for (const ParamCase& c : cases)
        EXPECT_EQ(Localization::ApplyParams(c.text, c.params), c.expected) << c.text;
}

class OwnTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = testsupport::UniqueDir("i18n");
        // Write joins file names to dir, so an empty one would put the tables at the root of the
        // file system.
        ASSERT_FALSE(std::string(dir).empty());
        Log::SetEcho(false);
        Log::ClearHistory();
    }
    void TearDown() override
    {
        std::filesystem::remove_all(dir);
        Localization::SetLanguage("en");
        Log::SetEcho(true);
    }
    void Write(const std::string& name, const std::string& text)
    {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before Load reads it.
        std::ofstream(dir + "/" + name) << text;
    }
    std::string dir;
};

TEST_F(OwnTablesTest, ATermMissingFromATableFallsBackToEnglish)
{
    // One good table, one with a bad value, one broken file and one that is no table. The broken
    // file costs only its own language, and the bad value only its own term.
    Write("en.json", R"({"Ready": "Ready!", "Only/English": "Hello {[NAME]}"})");
    Write("de.json", R"({"Ready": "Bereit!", "Bad": 5})");
    Write("it.json", "{ this is not json");
    Write("notes.txt", "ignored");
    ASSERT_TRUE(Localization::Load(dir));
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"de", "en"}));
    EXPECT_TRUE(Log::Contains("it.json is not a JSON object"));
    EXPECT_TRUE(Log::Contains("\"Bad\" is not a string"));

    ASSERT_TRUE(Localization::SetLanguage("de"));
    EXPECT_EQ(Localization::Get("Ready"), "Bereit!");
    EXPECT_EQ(Localization::Get("Only/English", {{"NAME", "Kater"}}), "Hello Kater");
    EXPECT_EQ(Localization::Get("Only/English"), "Hello {[NAME]}");
    // Only/English was read twice in German, but its fallback is logged once.
    EXPECT_EQ(Log::Count("has no \"de\" text; using English"), 1u);
    // The number was dropped from the German table and English has no such term, so the name
    // itself comes back.
    EXPECT_EQ(Localization::Get("Bad"), "Bad");
}

TEST_F(OwnTablesTest, ALanguageChosenBeforeLoadIsKept)
{
    Write("en.json", R"({"Ready": "Ready!"})");
    Write("fr.json", R"({"Ready": "Disponible !"})");
    // A system language that differs from the chosen one, so the result below cannot come from the
    // environment.
    const ScopedEnv all("LC_ALL", "de_DE.UTF-8");
    Localization::SetLanguage("fr");  // the --lang flag is read before the tables
    ASSERT_TRUE(Localization::Load(dir));
    EXPECT_EQ(Localization::Language(), "fr");
    EXPECT_EQ(Localization::Get("Ready"), "Disponible !");
}

TEST_F(OwnTablesTest, WithoutTablesTermsReadAsThemselves)
{
    EXPECT_FALSE(Localization::Load(dir + "/missing"));
    EXPECT_TRUE(Log::Contains("no English table"));
    // The shipped tables do have this term, so a table kept from an earlier Load would show here.
    EXPECT_EQ(Localization::Get("Ready"), "Ready");
    EXPECT_EQ(Localization::Language(), "en");
}

}  // namespace
