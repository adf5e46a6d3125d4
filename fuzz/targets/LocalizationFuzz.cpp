// Localisation tables: the first line is a language code, the rest a table.
// Whatever the table holds, every string term reads back as written (a
// plural entry as its "other" form), a
// language always resolves to a loaded table, and filling parameters never
// rescans what it put in.
#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"

namespace fuzz
{
namespace
{
using engine::Localization;

void CheckParams(const std::string& text)
{
    FUZZ_CHECK(Localization::ApplyParams(text, {}) == text);
    // A value that is its own placeholder leaves the text as it was.
    FUZZ_CHECK(Localization::ApplyParams(text, {{"SCORE", "{[SCORE]}"}}) == text);
    const std::string filled = Localization::ApplyParams(text, {{"SCORE", "7"}, {"", "x"}});
    FUZZ_CHECK(filled.size() <= text.size() * 2 + 1);
}
}  // namespace

int LocalizationOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::Log::SetEcho(false);
    const std::string input = AsText(data, size);
    const std::size_t newline = input.find('\n');
    const std::string code = input.substr(0, std::min(newline, input.size()));
    const std::string table = newline == std::string::npos ? "" : input.substr(newline + 1);

    Localization::LoadTableText("en", R"({"Menu/Play": "Play {[SCORE]}"})", "fuzz");
    const bool loaded = Localization::LoadTableText("xx", table, "fuzz");
    Localization::SetLanguage(code);
    const std::vector<std::string> languages = Localization::Languages();
    bool known = false;
    for (const std::string& language : languages)
        known = known || language == Localization::Language();
    FUZZ_CHECK(known);

    Localization::SetLanguage("xx");
    if (loaded)
        FUZZ_CHECK(Localization::Language() == "xx");
    if (loaded)
    {
        const nlohmann::json parsed = nlohmann::json::parse(table, nullptr, false);
        for (const auto& [term, text] : parsed.items())
        {
            if (text.is_object() && text.contains("other") && text["other"].is_string())
            {
                // A plural entry; "xx" has no rule, so every count reads "other".
                FUZZ_CHECK(Localization::Get(term) == text["other"].get<std::string>());
                FUZZ_CHECK(Localization::GetPlural(term, 1, {}) == Localization::Get(term));
            }
            if (!text.is_string())
                continue;
            FUZZ_CHECK(Localization::HasTerm(term));
            FUZZ_CHECK(Localization::Get(term) == text.get<std::string>());
            CheckParams(text.get<std::string>());
        }
    }
    CheckParams(input);
    FUZZ_CHECK(Localization::HasTerm("Menu/Play"));
    engine::Log::ClearHistory();
    return 0;
}

}  // namespace fuzz
