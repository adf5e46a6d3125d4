/*
 * Holds one table of texts per language and looks terms up in the active one, then in English,
 * then gives the term itself. Load and SetLanguage both end in Resolve, which picks the active
 * language from the requested code and the tables at hand, so they may be called in either order.
 * Lookups go through Find, and AppendParams fills in parameters. Tables, languages and the set of
 * reported terms live in one shared state without a lock.
 */
#include "engine/i18n/Localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/Log.h"

namespace engine
{
namespace
{
using Table = std::map<std::string, std::string, std::less<>>;

struct LocalizationState
{
    // The transparent comparison lets string_view keys be looked up without building a string.
    std::map<std::string, Table, std::less<>> tables;
    std::string requested;  // set by SetLanguage; empty means the system's
    std::string active = Localization::kFallbackLanguage;
    std::set<std::string, std::less<>> reported;  // terms already logged
};

LocalizationState& State()
{
    static LocalizationState state;
    return state;
}

// Fallbacks and missing terms share the set, so a term logs one line until Load or SetLanguage
// clears it.
void ReportOnce(std::string_view term, const std::string& line)
{
    auto& reported = State().reported;
    if (reported.find(term) != reported.end())
        return;
    reported.emplace(term);
    Log::Warning(line);
}
}  // namespace

bool Localization::Load(const std::string& directory)
{
    LocalizationState& s = State();
    s.tables.clear();
    s.reported.clear();
    std::error_code error;
    // Given an error code, a directory that cannot be opened yields an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error))
    {
        const std::filesystem::path& path = entry.path();
        if (entry.is_regular_file() && path.extension() == ".json")
            LoadTable(path.string(), Normalize(path.stem().string()));
    }
    if (error)
        Log::Error("Localization: cannot read " + directory + ": " + error.message());
    // Needed even though LoadTableText resolves too: when no table was accepted, the active
    // language would still name one that was just cleared.
    s.active = Resolve(s.requested.empty() ? SystemLanguage() : s.requested);
    if (s.tables.count(kFallbackLanguage) != 0)
        return true;
    Log::Error("Localization: no English table in " + directory + "; terms show as themselves");
    return false;
}

bool Localization::LoadTable(const std::string& path, const std::string& code)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    // A file that cannot be opened leaves the text empty, which LoadTableText then rejects as not
    // being JSON.
    text << in.rdbuf();
    return LoadTableText(code, text.str(), path);
}

bool Localization::LoadTableText(std::string_view code, std::string_view json,
                                 const std::string& sourceName)
{
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an object
    // either, so one test covers both cases.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object())
    {
        Log::Error("Localization: " + sourceName + " is not a JSON object of terms; skipped");
        return false;
    }
    // Filled aside and moved in at the end. A term whose text is not a string is left out, so a
    // lookup falls back as for a missing one.
    Table table;
    for (const auto& [term, text] : parsed.items())
    {
        if (text.is_string())
            table[term] = text.get<std::string>();
        else
            Log::Warning("Localization: " + sourceName + ": the text of \"" + term +
                         "\" is not a string");
    }
    LocalizationState& s = State();
    s.tables[Normalize(code)] = std::move(table);
    // The new table may match better than the current choice: with "pt-br" requested and "pt" in
    // use, adding "pt-br" switches to it.
    s.active = Resolve(s.requested.empty() ? SystemLanguage() : s.requested);
    return true;
}

bool Localization::SetLanguage(std::string_view code)
{
    LocalizationState& s = State();
    s.requested = Normalize(code);
    s.active = Resolve(s.requested);
    s.reported.clear();
    // A request such as "en-gb" that ends at "en" is a match, not a fallback, so its primary part
    // is compared.
    const bool english = s.requested.substr(0, s.requested.find('-')) == kFallbackLanguage;
    if (s.tables.empty() || s.active != kFallbackLanguage || english)
        return true;  // before Load nothing can be checked; Load resolves again
    Log::Warning("Localization: no table for language \"" + std::string(code) +
                 "\"; using English");
    return false;
}

const std::string& Localization::Language()
{
    return State().active;
}

std::string Localization::SystemLanguage()
{
    // The first variable that is set and not empty decides, even when it says "C". The region is
    // dropped: "de_AT.UTF-8" gives "de".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(name);
        if (!value || !*value)
            continue;
        const std::string code = Normalize(value);
        const std::string primary = code.substr(0, code.find('-'));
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
    code = code.substr(0, code.find_first_of(".@"));
    std::string normal(code);
    // The cast to unsigned char is required: tolower is undefined for negative values other than
    // EOF.
    for (char& c : normal)
        c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return normal;
}

// The table to use for `code`: its exact region ("pt-br"), else its language
// ("pt"), else English.
std::string Localization::Resolve(std::string_view code)
{
    const auto& tables = State().tables;
    const std::string normal = Normalize(code);
    if (tables.find(normal) != tables.end())
        return normal;
    const std::string primary = normal.substr(0, normal.find('-'));
    if (tables.find(primary) != tables.end())
        return primary;
    // Returned without a check, so the active language can name a table that is not loaded; Find
    // then returns null.
    return kFallbackLanguage;
}

// Looks in one table only, with no fallback. The pointer refers to the stored text and is good
// until that table is replaced or cleared.
const std::string* Localization::Find(std::string_view language, std::string_view term)
{
    const auto& tables = State().tables;
    const auto table = tables.find(language);
    if (table == tables.end())
        return nullptr;
    const auto text = table->second.find(term);
    return text == table->second.end() ? nullptr : &text->second;
}

// Unlike Get, asks without logging, and counts a term that only English has.
bool Localization::HasTerm(std::string_view term)
{
    return Find(Language(), term) || Find(kFallbackLanguage, term);
}

std::string Localization::Get(std::string_view term)
{
    if (const std::string* text = Find(Language(), term))
        return *text;
    if (const std::string* english = Find(kFallbackLanguage, term))
    {
        ReportOnce(term, "Localization: term \"" + std::string(term) + "\" has no \"" + Language() +
                             "\" text; using English");
        return *english;
    }
    ReportOnce(term, "Localization: missing term \"" + std::string(term) + "\"");
    return std::string(term);
}

std::string Localization::Get(std::string_view term, const LocalizationParams& params)
{
    return ApplyParams(Get(term), params);
}

void Localization::GetInto(std::string& out, std::string_view term,
                           const LocalizationParams& params)
{
    // The direct path fills the caller's string in place; Get builds new strings, which is left to
    // the fallback.
    if (const std::string* text = Find(Language(), term))
        AppendParams(out.erase(), *text, params);
    else
        out = Get(term, params);  // a fallback, reported once
}

std::string Localization::ApplyParams(std::string_view text, const LocalizationParams& params)
{
    std::string out;
    out.reserve(text.size());
    AppendParams(out, text, params);
    return out;
}

// Copies plain text up to each placeholder, then the value. For "Best {[N]}!" with N = 7, open is
// 5 and close is 8: "Best " and "7" go out, at becomes 10, and the tail adds "!".
void Localization::AppendParams(std::string& out, std::string_view text,
                                const LocalizationParams& params)
{
    std::size_t at = 0;
    while (at < text.size())
    {
        const std::size_t open = text.find("{[", at);
        const std::size_t close = open == std::string_view::npos ? open : text.find("]}", open + 2);
        // No complete placeholder is left; an opening without an end is copied with the tail.
        if (close == std::string_view::npos)
            break;
        const std::string_view name = text.substr(open + 2, close - open - 2);
        if (const std::size_t inner = name.rfind("{["); inner != std::string_view::npos)
        {
            // "{[ ... {[NAME]}": the stray opening is plain text.
            out.append(text.substr(at, open + 2 + inner - at));
            // Resumes at the inner opening. In "{[a {[X]}" inner is 2, so "{[a " is copied and at
            // becomes 4, where "{[X]}" is read next.
            at = open + 2 + inner;
            continue;
        }
        const auto value = params.find(name);
        out.append(text.substr(at, open - at));
        if (value != params.end())
            out.append(value->second);
        else
            out.append(text.substr(open, close + 2 - open));
        // Moves on in the source text, not in the output, so a value that contains "{[" is never
        // expanded.
        at = close + 2;
    }
    out.append(text.substr(std::min(at, text.size())));
}

}  // namespace engine
