#pragma once
// The game's texts by term ("PointsGroup/BestScore"), from one table per
// language in assets/i18n/<code>.json: a flat JSON object of term -> text.
// A text may hold named parameters written "{[NAME]}", filled by
// Get(term, {{"NAME", value}}). A text that depends on a count is an object
// of plural forms, {"one": "{[SCORE]}.point", "other": "{[SCORE]}.points"},
// keyed by the plural categories of PluralRules; GetPlural(term, count)
// picks the form the language's rule gives the count, and Get(term) reads
// "other". English is the fallback for a language
// without a table and for a term a table lacks; a term no table knows reads
// as itself, with one log line per term.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

using LocalizationParams = std::map<std::string, std::string, std::less<>>;

class Localization
{
public:
    static constexpr const char* kFallbackLanguage = "en";

    // Loads every <code>.json in `directory`, replacing what was loaded.
    // Returns false when the English table is missing or unreadable.
    static bool Load(const std::string& directory);

    // Adds (or replaces) the table of `code` from JSON text; `sourceName`
    // names it in log lines. False, with nothing changed, when the text is
    // not a JSON object.
    static bool LoadTableText(std::string_view code, std::string_view json,
                              const std::string& sourceName);

    // Chooses the language ("de", "de_DE.UTF-8", "pt-BR" ...). Returns false
    // when no table matches; English is used then.
    static bool SetLanguage(std::string_view code);
    // The first of the device's preferred languages (most preferred first)
    // that has a table (English counts), as SetLanguage would take it; false,
    // with nothing changed, when none has one.
    static bool SetPreferredLanguages(const std::vector<std::string>& codes);
    // The language in use: the one set, else the system's, if it has a table;
    // else English.
    static const std::string& Language();
    // The language of the system locale (LC_ALL, then LC_MESSAGES, then LANG,
    // the POSIX order), as a lower-case code; "en" for "C", "POSIX" or none.
    static std::string SystemLanguage();
    // The codes of the loaded tables, sorted.
    static std::vector<std::string> Languages();

    static bool HasTerm(std::string_view term);
    // The text of `term` in the table of `language` (a loaded table's code),
    // without falling back to English; empty when that table lacks it.
    static std::string GetIn(std::string_view language, std::string_view term);
    static std::string Get(std::string_view term);
    static std::string Get(std::string_view term, const LocalizationParams& params);
    // The form of `term` for `count` (a plain text serves every count), its
    // parameters filled; the count itself is filled only where `params` say.
    static std::string GetPlural(std::string_view term, long long count,
                                 const LocalizationParams& params);

    // Replaces each "{[NAME]}" in `text` by its value in `params`, in one
    // pass: values are not scanned again, unknown names stay as written.
    static std::string ApplyParams(std::string_view text, const LocalizationParams& params);
    // Get(term, params) written into `out`, whose storage is reused: a text
    // filled in again and again (the score) allocates nothing once it fits.
    static void GetInto(std::string& out, std::string_view term, const LocalizationParams& params);
    static void GetPluralInto(std::string& out, std::string_view term, long long count,
                              const LocalizationParams& params);

private:
    // `count` null: the "other" form.
    static const std::string* Find(std::string_view language, std::string_view term,
                                   const long long* count);
    static const std::string* Lookup(std::string_view term, const long long* count);
    static void AppendParams(std::string& out, std::string_view text,
                             const LocalizationParams& params);
    static std::string Resolve(std::string_view code);
    static std::string Normalize(std::string_view code);
    static bool LoadTable(const std::string& path, const std::string& code);
};

}  // namespace engine
