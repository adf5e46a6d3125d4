/*
 * Checks translated texts from two sides: the tables the game ships, and small tables written by a
 * test to provoke the loader's fallbacks and log lines. One fixture loads the shipped directory
 * before each test; the other only prepares a directory and leaves the call to Load to the test.
 * ReadTable and ReadPlurals parse the shipped JSON without Localization, so its answers are
 * compared with the files themselves. Language, tables and log history are static state shared
 * between tests, hence the order: clear the log, load, choose a language, look up.
 */
#include "engine/i18n/Localization.h"

#include <gtest/gtest.h>

#include <SDL_ttf.h>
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
#include "engine/i18n/PluralRules.h"
#include "engine/ui/FontLibrary.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using engine::Localization;
using engine::Log;

namespace
{

using testsupport::ScopedEnv;

const std::string kShippedTables = std::string(TAILHOP_SOURCE_DIR) + "/assets/i18n";

// Loads the shipped tables afresh for each test. A test may leave any language in use, so TearDown
// goes back to English; otherwise the choice would carry over into the next test through
// Localization's static state.
class ShippedTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        // Cleared before Load, not after: several tests assert that certain lines are absent from
        // the history, and that has to cover what loading itself logged.
        Log::ClearHistory();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against
        // tables that did not load.
        ASSERT_TRUE(Localization::Load(kShippedTables));
    }
    void TearDown() override
    {
        Localization::SetLanguage("en");
        Log::SetEcho(true);
    }
};

// Collects the names between "{[" and "]}": "{[A]} and {[B]}, {[A]}!" gives {A, B}. Being a set,
// it lets a translation reorder or repeat a param, but not drop, add or rename one.
std::set<std::string> ParamsOf(const std::string& text)
{
    std::set<std::string> names;
    // The name may hold anything but "]", so a match ends at its own bracket and two params in one
    // text are not taken as one. The iterator keeps a pointer to the regex, which therefore has to
    // be a named object that outlives the loop.
    const std::regex param(R"(\{\[([^\]]*)\]\})");
    for (std::sregex_iterator it(text.begin(), text.end(), param), end; it != end; ++it)
        names.insert((*it)[1]);
    return names;
}

// The table files as written, term -> text (a plural entry's "other" form).
std::map<std::string, std::string> ReadTable(const std::string& language)
{
    std::ifstream in(kShippedTables + "/" + language + ".json");
    const nlohmann::json parsed = nlohmann::json::parse(in);
    std::map<std::string, std::string> table;
    // The parsed document needs a name of its own, since items() only refers to it. A plural entry
    // without "other" becomes an empty text, which the test for empty texts then reports; a value
    // that is neither string nor object makes get throw and fails the test.
    for (const auto& [term, text] : parsed.items())
        table[term] = text.is_object() ? text.value("other", "") : text.get<std::string>();
    return table;
}

// Every form of each plural entry, term -> category -> text.
std::map<std::string, std::map<std::string, std::string>> ReadPlurals(const std::string& language)
{
    std::ifstream in(kShippedTables + "/" + language + ".json");
    const nlohmann::json parsed = nlohmann::json::parse(in);
    std::map<std::string, std::map<std::string, std::string>> plurals;
    // Plain string entries are skipped, so a language without plural entries gives an empty map.
    for (const auto& [term, text] : parsed.items())
        if (text.is_object())
            plurals[term] = text.get<std::map<std::string, std::string>>();
    return plurals;
}

TEST_F(ShippedTablesTest, EveryLanguageHasEveryEnglishTermWithTheSameParams)
{
    const std::vector<std::string> languages = Localization::Languages();
    // The comparison includes the order, so a new table has to be added here at its alphabetical
    // place.
    EXPECT_EQ(languages,
              (std::vector<std::string>{"de", "en", "es", "fr", "it", "nl", "pl", "pt-br", "tr"}));

    // The terms the game's screens look up by name.
    for (const char* term : {"PointsGroup/Score", "PointsGroup/BestScore", "PointsGroup/NewBest",
                             "Ready", "Settings/SoundOn", "Settings/SoundOff"})
        EXPECT_TRUE(Localization::HasTerm(term)) << term;

    const auto english = ReadTable("en");
    for (const std::string& language : languages)
    {
        SCOPED_TRACE(language);
        const auto table = ReadTable(language);
        // Get answers in the language in use, so it must be switched before the terms are compared
        // with this language's file.
        ASSERT_TRUE(Localization::SetLanguage(language));
        for (const auto& [term, text] : table)
            EXPECT_EQ(english.count(term), 1u) << "a term English lacks: " << term;
        for (const auto& [term, text] : english)
        {
            // Stops the test here because table.at(term) below would throw for a term that is
            // absent.
            ASSERT_EQ(table.count(term), 1u) << "missing " << term;
            EXPECT_FALSE(table.at(term).empty()) << term;
            EXPECT_EQ(ParamsOf(table.at(term)), ParamsOf(text)) << term;
            // No params are passed, so the placeholders stay in the text and it equals the file's.
            // For a plural entry both sides are the "other" form.
            EXPECT_EQ(Localization::Get(term), table.at(term));
        }
    }
    // A lookup that fell back to English could still return a plausible text; the log shows that
    // none of those above did.
    EXPECT_FALSE(Log::Contains("using English"));
    EXPECT_FALSE(Log::Contains("missing term"));
}

// The code points of UTF-8 text (the tables are checked as UTF-8 on load).
std::vector<char32_t> CodePoints(const std::string& text)
{
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();)
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length: below 0x80 one byte, below 0xE0 two, below 0xF0 three,
        // otherwise four. This holds for valid UTF-8 only, since a stray continuation byte would
        // be read as the start of a pair.
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte, and each following byte adds six. For
        // "é", C3 A9: 0xC3 & 0x1F is 3, then (3 << 6) | 0x29 is 0xE9.
        char32_t point = length == 1 ? byte : byte & (0x7F >> length);
        // The second condition keeps a sequence cut off at the end of the text from being read
        // past it.
        for (int k = 1; k < length && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

// The game draws every text in one face: each letter of every table, in every
// plural form, must be in it (regular and bold), or it shows as a box.
TEST_F(ShippedTablesTest, TheGamesFontCarriesEveryLetterOfEveryTable)
{
    // SDL_ttf has to be initialised before a font is opened.
    ASSERT_EQ(TTF_Init(), 0);
    for (bool bold : {false, true})
    {
        const std::string path = engine::FontLibrary::Instance().PathOf("Quicksand", bold);
        ASSERT_FALSE(path.empty());
        TTF_Font* font = TTF_OpenFont(path.c_str(), 32);
        ASSERT_NE(font, nullptr) << path;
        for (const std::string& language : Localization::Languages())
        {
            std::set<char32_t> missing;
            std::ifstream in(kShippedTables + "/" + language + ".json");
            std::string letters;
            const nlohmann::json table = nlohmann::json::parse(in);
            // Reads the file rather than asking Localization, because Get shows only the "other"
            // form and a letter used in just one plural form would be missed.
            for (const auto& [term, text] : table.items())
            {
                if (!text.is_object())
                    letters += text.get<std::string>();
                else
                    for (const auto& [category, form] : text.items())
                        letters += form.get<std::string>();
            }
            // A line break is not drawn, so the font need not have a glyph for it. The set counts
            // a letter once however often it occurs, and its first element is the lowest code
            // point missing.
            for (char32_t c : CodePoints(letters))
                if (c != U'\n' && !TTF_GlyphIsProvided32(font, c))
                    missing.insert(c);
            EXPECT_TRUE(missing.empty())
                << language << (bold ? " bold" : "") << " lacks " << missing.size()
                << " letters, the first U+" << std::hex
                << static_cast<unsigned>(missing.empty() ? 0 : *missing.begin());
        }
        TTF_CloseFont(font);
    }
    // Order matters to SDL_ttf: fonts are closed before TTF_Quit, not after it.
    engine::FontLibrary::Instance().Clear();
    TTF_Quit();
}

TEST_F(ShippedTablesTest, PluralEntriesGiveEveryFormTheirLanguageUsesWithTheSameParams)
{
    // Load logged nothing about a plural entry: none lacks a form or names
    // a category that does not exist.
    EXPECT_FALSE(Log::Contains("is not a plural category"));
    EXPECT_FALSE(Log::Contains("text; \"other\" is used"));
    EXPECT_FALSE(Log::Contains("has no \"other\" text"));
    const auto english = ReadTable("en");
    // Counts the entries of all languages together. Were it zero, the loops below would have
    // checked nothing and still passed.
    std::size_t plurals = 0;
    for (const std::string& language : Localization::Languages())
    {
        SCOPED_TRACE(language);
        // One bit for each category the language's rule can reach, tested below with Bit(). A form
        // the table gives beyond these is not reported by this loop.
        const std::uint8_t used = engine::PluralRules::CategoriesUsed(language);
        for (const auto& [term, forms] : ReadPlurals(language))
        {
            ++plurals;
            for (int i = 0; i < engine::PluralRules::kCategories; ++i)
            {
                const auto category = static_cast<engine::PluralCategory>(i);
                if (used & engine::PluralRules::Bit(category))
                {
                    EXPECT_EQ(forms.count(engine::PluralRules::Name(category)), 1u)
                        << term << " lacks " << engine::PluralRules::Name(category);
                }
            }
            // Each form is held against English's "other" text, so a form that spells the number
            // out instead of using the param fails here. The term must exist in English, or at()
            // throws.
            for (const auto& [category, text] : forms)
                EXPECT_EQ(ParamsOf(text), ParamsOf(english.at(term))) << term << " " << category;
        }
    }
    EXPECT_GT(plurals, 0u) << "the score's word is a plural entry in every language";
}

TEST_F(ShippedTablesTest, TheScoreWordTakesThePluralFormOfTheScore)
{
    struct Case
    {
        const char* language;
        long long score;
        const char* text;
    };
    // The count chooses the form while the SCORE param supplies the digits. The rows sit where the
    // rules differ: zero is singular in French but not in Spanish, whole millions take "de" in
    // both, and Polish has 22 with 3 but 12 with 5.
    const Case cases[] = {
        {"en", 0, "0.points"},
        {"en", 1, "1.point"},
        {"en", 2, "2.points"},
        {"en", 11, "11.points"},
        {"de", 1, "1.Punkt"},
        {"de", 0, "0.Punkte"},
        {"de", 101, "101.Punkte"},
        {"fr", 0, "0.point"},
        {"fr", 1, "1.point"},
        {"fr", 2, "2.points"},
        {"fr", 1000000, "1000000.de points"},
        {"es", 1, "1.punto"},
        {"es", 0, "0.puntos"},
        {"es", 21, "21.puntos"},
        {"es", 2000000, "2000000.de puntos"},
        {"pl", 1, "1.punkt"},
        {"pl", 3, "3.punkty"},
        {"pl", 5, "5.punktów"},
        {"pl", 22, "22.punkty"},
        {"pl", 12, "12.punktów"},
        {"it", 1, "1.punto"},
        {"it", 2, "2.punti"},
        {"pt-br", 0, "0.ponto"},
        {"pt-br", 2, "2.pontos"},
        {"nl", 1, "1.punt"},
        {"nl", 2, "2.punten"},
        {"tr", 2, "2.puan"},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(Localization::SetLanguage(c.language));
        const std::string score = std::to_string(c.score);
        EXPECT_EQ(Localization::GetPlural("PointsGroup/Score", c.score, {{"SCORE", score}}), c.text)
            << c.language << " " << c.score;
        // Starts with text in it to show that GetPluralInto replaces the string's content instead
        // of appending to it.
        std::string into = "left over";
        Localization::GetPluralInto(into, "PointsGroup/Score", c.score, {{"SCORE", score}});
        EXPECT_EQ(into, c.text);
    }
}

TEST_F(ShippedTablesTest, ScoreTemplatesSplitIntoNumberAndLabelAtTheOnlyDot)
{
    for (const std::string& language : Localization::Languages())
    {
        SCOPED_TRACE(language);
        Localization::SetLanguage(language);
        // Looked up without a count, so this is the "other" form of each language, such as
        // "12.Punkte" in German.
        const std::string text = Localization::Get("PointsGroup/Score", {{"SCORE", "12"}});
        // With exactly one dot the split is unambiguous: "12.Punkte" gives "12" and "Punkte". A
        // second dot would end up in the label, and with none the whole text would be taken for
        // both parts.
        ASSERT_EQ(std::count(text.begin(), text.end(), '.'), 1) << text;
        const std::string number = text.substr(0, text.find('.'));
        const std::string label = text.substr(text.find('.') + 1);
        EXPECT_EQ(number, "12");
        EXPECT_FALSE(label.empty());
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
    // Case, "_" or "-", an encoding and an "@" modifier make no difference, and a region without
    // its own table leads to the language's table, even pt-PT to pt-br. The rows share one
    // language setting: "xx" is refused right after en_GB, with English in use before and after.
    const Case cases[] = {{"de", true, "de"},
                          {"de_DE.UTF-8", true, "de"},
                          {"FR-ca", true, "fr"},
                          {"es_ES@euro", true, "es"},
                          {"en_GB", true, "en"},
                          {"xx", false, "en"},
                          {"pt_BR.UTF-8", true, "pt-br"},
                          {"pt-PT", true, "pt-br"},
                          {"pl_PL", true, "pl"},
                          {"tr", true, "tr"}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(Localization::SetLanguage(c.code), c.found) << c.code;
        EXPECT_EQ(Localization::Language(), c.language) << c.code;
    }
    Localization::SetLanguage("de");
    EXPECT_EQ(Localization::Get("Settings/SoundOff"), "Ton aus");
    EXPECT_EQ(Localization::Get("PointsGroup/Score", {{"SCORE", "7"}}), "7.Punkte");
}

// The device's list, most preferred first: the first the game has wins;
// none of them, English.
TEST_F(ShippedTablesTest, TheFirstPreferredLanguageWithATableIsUsed)
{
    struct Case
    {
        std::vector<std::string> preferred;
        bool found;
        const char* language;
    };
    // The order of the list decides, not how exact a match is: de-AT comes before fr-FR and takes
    // the German table, and pt-PT takes pt-br although "es" would match exactly.
    const Case cases[] = {
        {{"ja-JP", "de-AT", "fr-FR"}, true, "de"},
        {{"nl-BE"}, true, "nl"},
        {{"pt-PT", "es"}, true, "pt-br"},
        {{"en-US", "de"}, true, "en"},
        {{"ja", "ko"}, false, "en"},
        {{}, false, "en"},
    };
    for (const Case& c : cases)
    {
        // No row expects French as its match, so a call that changed nothing would be noticed.
        // When nothing matches, the call returns false and French must still be in use; the row's
        // language then appears only in the failure message.
        Localization::SetLanguage("fr");  // what was in use before
        EXPECT_EQ(Localization::SetPreferredLanguages(c.preferred), c.found) << c.language;
        EXPECT_EQ(Localization::Language(), c.found ? c.language : "fr") << c.language;
    }
}

TEST_F(ShippedTablesTest, AMissingTermReadsAsItselfAndIsLoggedOnce)
{
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Localization::Get("Shop/NoSuchTerm"), "Shop/NoSuchTerm");
    EXPECT_EQ(Localization::Get("Other/Missing", {{"SCORE", "1"}}), "Other/Missing");
    // Three lookups of one term leave one line. The total of two below is one line for each of the
    // two different terms.
    EXPECT_EQ(Log::Count("missing term \"Shop/NoSuchTerm\""), 1u);
    EXPECT_EQ(Log::Count("missing term"), 2u);
    EXPECT_FALSE(Localization::HasTerm("Shop/NoSuchTerm"));
}

TEST(LocalizationSystemTest, SystemLanguageFollowsThePosixOrder)
{
    struct Case
    {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // LC_ALL outranks LC_MESSAGES, which outranks LANG, and a null or empty one passes the choice
    // on. The "C" and "POSIX" locales name no language and read as English, with or without an
    // encoding behind them.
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
        // Named objects, so they live to the end of the loop body. As temporaries they would be
        // gone before SystemLanguage reads the environment.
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
    // A param without a value stays visible as written, and so does an opening that is never
    // closed. In "{[ {[SCORE]}" the first opening must not swallow the second, so the result is
    // "{[ 1". The row whose value is its own placeholder would never finish if the output were
    // scanned again.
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

// For tests that write their own tables. Load is not called in SetUp, because the files have to
// exist first and one test chooses a language before loading.
class OwnTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = testsupport::UniqueDir("i18n");
        // With an empty dir, Write would build paths such as "/en.json" at the root of the file
        // system.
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
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file, so it is complete when Load reads it.
        std::ofstream(dir + "/" + name) << text;
    }
    std::string dir;
};

TEST_F(OwnTablesTest, ATermMissingFromATableFallsBackToEnglish)
{
    Write("en.json", R"({"Ready": "Ready!", "Only/English": "Hello {[NAME]}"})");
    // The faults differ in reach: the number under "Bad" costs only that entry, while the broken
    // it.json costs the whole language. Neither makes Load fail, as the English table is there.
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
    // Both lookups of "Only/English" fell back, yet the log has one line for them.
    EXPECT_EQ(Log::Count("has no \"de\" text; using English"), 1u);
    // The German entry was rejected on load and English has no such term, so nothing is left but
    // the term itself.
    EXPECT_EQ(Localization::Get("Bad"), "Bad");
}

TEST(PluralRulesTest, EachLanguagePutsCountsInItsCategories)
{
    using engine::PluralCategory;
    struct Case
    {
        const char* language;
        long long count;
        PluralCategory category;
    };
    // The sign is ignored (-1 counts as 1) and so is a region without its own rule (en-gb). French
    // 1000000 is Many but 1000001 is Other. Polish goes by the last digits: 22 and 1024 end in 2
    // and 4 and are Few, while 12, 14 and 112 end in 12 to 14 and are Many.
    const Case cases[] = {
        {"en", 1, PluralCategory::One},
        {"en", 0, PluralCategory::Other},
        {"en", 2, PluralCategory::Other},
        {"en", -1, PluralCategory::One},
        {"en-gb", 1, PluralCategory::One},
        {"de", 1, PluralCategory::One},
        {"de", 1000000, PluralCategory::Other},
        {"fr", 0, PluralCategory::One},
        {"fr", 1, PluralCategory::One},
        {"fr", 2, PluralCategory::Other},
        {"fr", 1000000, PluralCategory::Many},
        {"fr", 3000000, PluralCategory::Many},
        {"fr", 1000001, PluralCategory::Other},
        {"es", 0, PluralCategory::Other},
        {"es", 1, PluralCategory::One},
        {"es", 1000000, PluralCategory::Many},
        {"it", 1, PluralCategory::One},
        {"it", 0, PluralCategory::Other},
        {"it", 2000000, PluralCategory::Many},
        {"pt-br", 0, PluralCategory::One},
        {"pt-br", 1, PluralCategory::One},
        {"pt-br", 2, PluralCategory::Other},
        {"pt-br", 1000000, PluralCategory::Many},
        {"nl", 1, PluralCategory::One},
        {"nl", 0, PluralCategory::Other},
        {"tr", 1, PluralCategory::One},
        {"tr", 7, PluralCategory::Other},
        // Three forms for whole numbers.
        {"pl", 1, PluralCategory::One},
        {"pl", 2, PluralCategory::Few},
        {"pl", 4, PluralCategory::Few},
        {"pl", 5, PluralCategory::Many},
        {"pl", 12, PluralCategory::Many},
        {"pl", 14, PluralCategory::Many},
        {"pl", 22, PluralCategory::Few},
        {"pl", 0, PluralCategory::Many},
        {"pl", 112, PluralCategory::Many},
        {"pl", 1024, PluralCategory::Few},
        {"xx", 1, PluralCategory::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::PluralRules::CategoryOf(c.language, c.count), c.category)
            << c.language << " " << c.count;
    // What a language's tables must give: every category its rule reaches.
    for (const Case& c : cases)
        EXPECT_TRUE(engine::PluralRules::CategoriesUsed(c.language) &
                    engine::PluralRules::Bit(c.category))
            << c.language << " " << c.count;
    // An unknown language reaches one category only, so a table for it would need nothing but
    // "other" texts.
    EXPECT_EQ(engine::PluralRules::CategoriesUsed("xx"),
              engine::PluralRules::Bit(PluralCategory::Other));
}

TEST_F(OwnTablesTest, PluralEntriesPickTheFormOfTheirLanguageOrFallBack)
{
    Write("en.json", R"({"Lives": {"one": "{[N]} life", "other": "{[N]} lives"},
                         "Cats": {"one": "a cat", "other": "{[N]} cats"},
                         "Plain": "{[N]} of them"})");
    // Three kinds of gap in one table: "Cats" lacks "other" and is dropped whole, its "one" text
    // included; "Plain" loses only the form with the unknown name; and "Plain" also lacks "one",
    // which "other" stands in for. "few" is a real category that French does not use.
    Write("fr.json",
          R"({"Lives": {"one": "{[N]} vie", "other": "{[N]} vies", "many": "{[N]} de vies"},
                         "Cats": {"one": "un chat", "few": "?"},
                         "Plain": {"other": "{[N]} en tout", "seven": "x"}})");
    Write("pl.json",
          R"({"Lives": {"one": "{[N]} życie", "few": "{[N]} życia", "other": "{[N]} żyć"}})");
    ASSERT_TRUE(Localization::Load(dir));
    // Each table is checked against its language's rule as it is read.
    EXPECT_TRUE(Log::Contains("fr.json: \"Cats\" has no \"other\" text; left out"));
    EXPECT_TRUE(Log::Contains("fr.json: \"Plain\": \"seven\" is not a plural category"));
    EXPECT_TRUE(Log::Contains("fr.json: \"Plain\" has no \"one\" text; \"other\" is used"));
    EXPECT_TRUE(Log::Contains("pl.json: \"Lives\" has no \"many\" text; \"other\" is used"));
    // The English entries have both forms their rule uses, and a plain string where French has a
    // plural entry is accepted too.
    EXPECT_FALSE(Log::Contains("en.json"));

    struct Case
    {
        const char* language;
        const char* term;
        long long count;
        const char* text;
    };
    // For Polish 5 the rule says Many, which the table lacks, so "other" gives "5 żyć". For French
    // 0 "Cats" the rule changes along with the text: French would call 0 One and say "a cat",
    // English calls it Other and says "0 cats".
    const Case cases[] = {
        {"en", "Lives", 1, "1 life"},
        {"en", "Lives", 0, "0 lives"},
        {"fr", "Lives", 0, "0 vie"},
        {"fr", "Lives", 5, "5 vies"},
        {"fr", "Lives", 2000000, "2000000 de vies"},
        {"fr", "Plain", 1, "1 en tout"},  // one form serves every count
        // Left out in French: English's text, by English's rule (0 is "other" there).
        {"fr", "Cats", 0, "0 cats"},
        {"fr", "Cats", 1, "a cat"},
        {"pl", "Lives", 3, "3 życia"},
        {"pl", "Lives", 5, "5 żyć"},
        {"pl", "Plain", 1, "1 of them"},  // no Polish text: English's
        {"en", "Nothing", 2, "Nothing"},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(Localization::SetLanguage(c.language));
        EXPECT_EQ(Localization::GetPlural(c.term, c.count, {{"N", std::to_string(c.count)}}),
                  c.text)
            << c.language << " " << c.term << " " << c.count;
    }
    // Without a count a plural entry reads as its "other" form.
    ASSERT_TRUE(Localization::SetLanguage("fr"));
    EXPECT_EQ(Localization::Get("Lives"), "{[N]} vies");
    // The French entry was left out on load, but a term counts as present while English can supply
    // it.
    EXPECT_TRUE(Localization::HasTerm("Cats"));
}

TEST_F(OwnTablesTest, ALanguageChosenBeforeLoadIsKept)
{
    Write("en.json", R"({"Ready": "Ready!"})");
    Write("fr.json", R"({"Ready": "Disponible !"})");
    // Points the environment at a third language, so ending up with French can only come from the
    // call below and not from the system's setting.
    const ScopedEnv all("LC_ALL", "de_DE.UTF-8");
    // The result is not checked, since whether "fr" is known at this point depends on what was
    // loaded earlier; what counts is that Load honours the choice.
    Localization::SetLanguage("fr");  // the --lang flag is read before the tables
    ASSERT_TRUE(Localization::Load(dir));
    EXPECT_EQ(Localization::Language(), "fr");
    EXPECT_EQ(Localization::Get("Ready"), "Disponible !");
}

TEST_F(OwnTablesTest, WithoutTablesTermsReadAsThemselves)
{
    // A failed Load must not leave the tables of an earlier test in use: "Ready" has to come back
    // as the bare term, not as "Ready!".
    EXPECT_FALSE(Localization::Load(dir + "/missing"));
    EXPECT_TRUE(Log::Contains("no English table"));
    EXPECT_EQ(Localization::Get("Ready"), "Ready");
    EXPECT_EQ(Localization::Language(), "en");
}

}  // namespace
