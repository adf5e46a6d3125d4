/*
 * Finds the text of a term in per-language tables and fills in its named parameters. Loading
 * parses JSON into tables held in one shared state, and each load or language choice resolves the
 * requested code to the table in use, so lookups need no matching of their own. A lookup tries
 * that table, then English, and the caller falls back on the term itself. Text and parameters then
 * meet in AppendParams, which the plain, plural and in-place getters with parameters share.
 */
#include "engine/i18n/Localization.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/i18n/PluralRules.h"

namespace engine
{
namespace
{
// A term's texts: a plain text is its "other" form alone.
struct Entry
{
    std::array<std::string, PluralRules::kCategories> forms;
    // One bit per category that has a text. A plain text keeps this default, so Form gives it for
    // whatever category a count falls in.
    std::uint8_t given = PluralRules::Bit(PluralCategory::Other);

    const std::string& Form(PluralCategory c) const
    {
        // The bit decides, not the string: a form given as an empty text shows as empty instead of
        // falling back on "other".
        return given & PluralRules::Bit(c) ? forms[static_cast<int>(c)] : Other();
    }
    const std::string& Other() const { return forms[static_cast<int>(PluralCategory::Other)]; }
};
using Table = std::map<std::string, Entry, std::less<>>;

struct LocalizationState
{
    std::map<std::string, Table, std::less<>> tables;
    // Kept apart from `active` because the wanted language may have no table yet: tables loaded
    // later are matched against it again.
    std::string requested;  // set by SetLanguage; empty means the system's
    std::string active = Localization::kFallbackLanguage;
    std::set<std::string, std::less<>> reported;  // terms already logged
};

LocalizationState& State()
{
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static LocalizationState state;
    return state;
}

void ReportOnce(std::string_view term, const std::string& line)
{
    // One set serves both kinds of report, so a term logged as falling back to English is not
    // logged again as missing until Load or SetLanguage empties the set.
    auto& reported = State().reported;
    if (reported.find(term) != reported.end())
        return;
    reported.emplace(term);
    Log::Warning(line);
}

// {"one": "...", "other": "..."}: a text per plural category. Without an
// "other" there is nothing to fall back on and the term is left out; a
// category the language's rule gives but the entry lacks reads as "other".
bool ReadPlural(const nlohmann::json& forms, std::string_view code, const std::string& term,
                const std::string& sourceName, Entry& entry)
{
    const std::string where = "Localization: " + sourceName + ": \"" + term + "\"";
    // Clears the default "other" bit, which would otherwise hide a missing "other" from the check
    // after the loop.
    entry.given = 0;
    for (const auto& [name, text] : forms.items())
    {
        PluralCategory category{};
        if (!PluralRules::FromName(name, category) || !text.is_string())
        {
            // A bad form costs only itself: the other forms of the term are still read.
            Log::Warning(where + ": \"" + name + "\" is not a plural category with a text");
            continue;
        }
        entry.forms[static_cast<int>(category)] = text.get<std::string>();
        entry.given |= PluralRules::Bit(category);
    }
    if (!(entry.given & PluralRules::Bit(PluralCategory::Other)))
    {
        Log::Warning(where + " has no \"other\" text; left out");
        return false;
    }
    // The categories the language's rule can give, minus those present. If the rule uses "one" and
    // "other" and the entry has only "other", the bit of "one" is left and logged; the entry is
    // still kept.
    const std::uint8_t missing = PluralRules::CategoriesUsed(code) & ~entry.given;
    for (int i = 0; i < PluralRules::kCategories; ++i)
        if (missing & PluralRules::Bit(static_cast<PluralCategory>(i)))
            Log::Warning(where + " has no \"" + PluralRules::Name(static_cast<PluralCategory>(i)) +
                         "\" text; \"other\" is used");
    return true;
}
}  // namespace

bool Localization::Load(const std::string& directory)
{
    LocalizationState& s = State();
    // The old tables go before the directory is read, so a directory that cannot be opened leaves
    // none, and terms then read as themselves. The requested language survives.
    s.tables.clear();
    s.reported.clear();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error))
    {
        const std::filesystem::path& path = entry.path();
        // The file name is the language code: "pt_BR.json" fills the table "pt-br". A file that
        // fails to parse is logged and the others still load.
        if (entry.is_regular_file() && path.extension() == ".json")
            LoadTable(path.string(), Normalize(path.stem().string()));
    }
    if (error)
        Log::Error("Localization: cannot read " + directory + ": " + error.message());
    s.active = Resolve(s.requested.empty() ? SystemLanguage() : s.requested);
    if (s.tables.count(kFallbackLanguage) != 0)
        return true;
    Log::Error("Localization: no English table in " + directory + "; terms show as themselves");
    return false;
}

bool Localization::LoadTable(const std::string& path, const std::string& code)
{
    // A file that cannot be opened yields an empty text, which LoadTableText rejects and logs as
    // not being a JSON object.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return LoadTableText(code, text.str(), path);
}

bool Localization::LoadTableText(std::string_view code, std::string_view json,
                                 const std::string& sourceName)
{
    // With exceptions turned off, a syntax error gives a discarded value, which is not an object
    // either, so one check covers both malformed text and JSON of another shape.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object())
    {
        Log::Error("Localization: " + sourceName + " is not a JSON object of terms; skipped");
        return false;
    }
    const std::string language = Normalize(code);
    // Filled locally and moved in at the end: the new table replaces the old one whole, and terms
    // found only in the old one are gone.
    Table table;
    for (const auto& [term, text] : parsed.items())
    {
        Entry entry;
        if (text.is_string())
        {
            entry.forms[static_cast<int>(PluralCategory::Other)] = text.get<std::string>();
            table[term] = std::move(entry);
        }
        else if (!text.is_object())
        {
            Log::Warning("Localization: " + sourceName + ": the text of \"" + term +
                         "\" is not a string (nor an object of plural forms)");
        }
        else if (ReadPlural(text, language, term, sourceName, entry))
        {
            table[term] = std::move(entry);
        }
    }
    LocalizationState& s = State();
    s.tables[language] = std::move(table);
    // The new table may suit the request better than the one in use: with "pt-br" requested and
    // "pt" active, adding "pt-br" switches to it.
    s.active = Resolve(s.requested.empty() ? SystemLanguage() : s.requested);
    return true;
}

bool Localization::SetLanguage(std::string_view code)
{
    LocalizationState& s = State();
    s.requested = Normalize(code);
    s.active = Resolve(s.requested);
    // A term missing from the previous language may be missing from this one too, and deserves its
    // own log line.
    s.reported.clear();
    // Ending up with English is a failure only if something else was asked for: "en-gb" served by
    // the "en" table counts as a match.
    const bool english = s.requested.substr(0, s.requested.find('-')) == kFallbackLanguage;
    if (s.tables.empty() || s.active != kFallbackLanguage || english)
        return true;  // before Load nothing can be checked; Load resolves again
    Log::Warning("Localization: no table for language \"" + std::string(code) +
                 "\"; using English");
    return false;
}

bool Localization::SetPreferredLanguages(const std::vector<std::string>& codes)
{
    for (const std::string& code : codes)
    {
        const std::string normal = Normalize(code);
        const bool english = normal.substr(0, normal.find('-')) == kFallbackLanguage;
        // Resolve answers English both for a match and for no match, so English codes are
        // recognised by their own name first. Given "fr", "pt-pt", "en" and tables "en" and
        // "pt-br", "fr" is passed over and "pt-pt" is taken.
        if (english || Resolve(normal) != kFallbackLanguage)
            return SetLanguage(normal);
    }
    return false;
}

const std::string& Localization::Language()
{
    return State().active;
}

std::string Localization::SystemLanguage()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(name);
        // An empty variable counts as unset. The first one with a value settles the matter: LC_ALL
        // set to "C" gives English even if LANG names another language.
        if (!value || !*value)
            continue;
        const std::string code = Normalize(value);
        const std::string primary = code.substr(0, code.find('-'));
        // The region is dropped: "pt_BR.UTF-8" gives "pt", from which Resolve can still reach a
        // "pt-br" table.
        return primary == "c" || primary == "posix" || primary.empty() ? kFallbackLanguage
                                                                       : primary;
    }
    return kFallbackLanguage;
}

std::vector<std::string> Localization::Languages()
{
    std::vector<std::string> codes;
    for (const auto& entry : State().tables) codes.push_back(entry.first);
    return codes;
}

// "de_DE.UTF-8@euro" -> "de-de": lower case, '-' as separator, no encoding
// or modifier.
std::string Localization::Normalize(std::string_view code)
{
    // Without either character find_first_of gives npos, and substr then keeps the whole code.
    code = code.substr(0, code.find_first_of(".@"));
    std::string normal(code);
    // tolower is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char.
    for (char& c : normal)
        c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return normal;
}

// The table to use for `code`: its exact region ("pt-br"), else its language
// ("pt"), else another region of its language (a "pt-pt" device reads the
// "pt-br" table rather than English), else English.
std::string Localization::Resolve(std::string_view code)
{
    const auto& tables = State().tables;
    const std::string normal = Normalize(code);
    if (tables.find(normal) != tables.end())
        return normal;
    const std::string primary = normal.substr(0, normal.find('-'));
    if (tables.find(primary) != tables.end())
        return primary;
    // The map is sorted, so the first region in alphabetical order wins. The "-" in the prefix
    // keeps a two-letter code from matching a longer code that merely starts with the same
    // letters.
    for (const auto& [table, terms] : tables)
        if (table.compare(0, primary.size() + 1, primary + "-") == 0)
            return table;
    return kFallbackLanguage;
}

std::string Localization::GetIn(std::string_view language, std::string_view term)
{
    // The code is normalized but not resolved: "pt" does not find a "pt-br" table here.
    const std::string* text = Find(Normalize(language), term, nullptr);
    return text ? *text : std::string();
}

const std::string* Localization::Find(std::string_view language, std::string_view term,
                                      const long long* count)
{
    // Expects a normalized code, as the keys are. The pointer returned leads into the table and
    // holds only until that table is replaced or cleared.
    const auto& tables = State().tables;
    const auto table = tables.find(language);
    if (table == tables.end())
        return nullptr;
    const auto entry = table->second.find(term);
    if (entry == table->second.end())
        return nullptr;
    return count ? &entry->second.Form(PluralRules::CategoryOf(language, *count))
                 : &entry->second.Other();
}

// The active language's text, else English's (its form chosen by English's
// rule), reported once; null when no table knows the term.
const std::string* Localization::Lookup(std::string_view term, const long long* count)
{
    // There is no stop between the active table and English: a term missing from "pt-br" is not
    // looked for in "pt".
    if (const std::string* text = Find(Language(), term, count))
        return text;
    if (const std::string* english = Find(kFallbackLanguage, term, count))
    {
        ReportOnce(term, "Localization: term \"" + std::string(term) + "\" has no \"" + Language() +
                             "\" text; using English");
        return english;
    }
    ReportOnce(term, "Localization: missing term \"" + std::string(term) + "\"");
    return nullptr;
}

bool Localization::HasTerm(std::string_view term)
{
    // Asks Find directly, since Lookup would log a missing term.
    return Find(Language(), term, nullptr) || Find(kFallbackLanguage, term, nullptr);
}

std::string Localization::Get(std::string_view term)
{
    const std::string* text = Lookup(term, nullptr);
    return text ? *text : std::string(term);
}

std::string Localization::Get(std::string_view term, const LocalizationParams& params)
{
    std::string out;
    GetInto(out, term, params);
    return out;
}

std::string Localization::GetPlural(std::string_view term, long long count,
                                    const LocalizationParams& params)
{
    std::string out;
    GetPluralInto(out, term, count, params);
    return out;
}

void Localization::GetInto(std::string& out, std::string_view term,
                           const LocalizationParams& params)
{
    const std::string* text = Lookup(term, nullptr);
    // erase() empties the string but keeps its storage. `term` must not be a view into `out`, as
    // it is still read here when no text was found.
    AppendParams(out.erase(), text ? std::string_view(*text) : term, params);
}

void Localization::GetPluralInto(std::string& out, std::string_view term, long long count,
                                 const LocalizationParams& params)
{
    // The count only selects the form; to appear in the text it must also be among `params`.
    const std::string* text = Lookup(term, &count);
    AppendParams(out.erase(), text ? std::string_view(*text) : term, params);
}

std::string Localization::ApplyParams(std::string_view text, const LocalizationParams& params)
{
    std::string out;
    out.reserve(text.size());
    AppendParams(out, text, params);
    return out;
}

void Localization::AppendParams(std::string& out, std::string_view text,
                                const LocalizationParams& params)
{
    // Everything before `at` has already been written to `out`; each round moves it forward, so
    // the loop ends.
    std::size_t at = 0;
    while (at < text.size())
    {
        const std::size_t open = text.find("{[", at);
        const std::size_t close = open == std::string_view::npos ? open : text.find("]}", open + 2);
        // An opening without a closing is plain text: it is copied with the rest after the loop.
        if (close == std::string_view::npos)
            break;
        const std::string_view name = text.substr(open + 2, close - open - 2);
        if (const std::size_t inner = name.rfind("{["); inner != std::string_view::npos)
        {
            // "{[ ... {[NAME]}": the stray opening is plain text.
            out.append(text.substr(at, open + 2 + inner - at));
            // In "a {[ b {[X]}" the first opening is at 2 and the inner one at 7: "a {[ b " is
            // copied and the search resumes at 7, where X is read as the name.
            at = open + 2 + inner;
            continue;
        }
        const auto value = params.find(name);
        out.append(text.substr(at, open - at));
        if (value != params.end())
            out.append(value->second);
        else
            out.append(text.substr(open, close + 2 - open));
        at = close + 2;
    }
    // Copies what follows the last parameter, or the whole text if it had none.
    out.append(text.substr(std::min(at, text.size())));
}

}  // namespace engine
