#include "engine/i18n/PluralRules.h"

namespace engine
{
namespace
{
using Rule = PluralCategory (*)(unsigned long long n);

PluralCategory OneForOne(unsigned long long n)
{
    return n == 1 ? PluralCategory::One : PluralCategory::Other;
}

// A whole million or several take "de"/"di" in French, Spanish, Italian
// and Portuguese.
bool WholeMillions(unsigned long long n)
{
    return n != 0 && n % 1000000 == 0;
}

// French, and Portuguese: 0 counts with 1.
PluralCategory ZeroAndOneAsOne(unsigned long long n)
{
    if (n <= 1)
        return PluralCategory::One;
    return WholeMillions(n) ? PluralCategory::Many : PluralCategory::Other;
}

// Spanish and Italian.
PluralCategory OnlyOneAsOne(unsigned long long n)
{
    if (n == 1)
        return PluralCategory::One;
    return WholeMillions(n) ? PluralCategory::Many : PluralCategory::Other;
}

PluralCategory Polish(unsigned long long n)
{
    if (n == 1)
        return PluralCategory::One;
    const unsigned long long tens = n % 100;
    const unsigned long long units = n % 10;
    if (units >= 2 && units <= 4 && (tens < 12 || tens > 14))
        return PluralCategory::Few;
    return PluralCategory::Many;
}

PluralCategory AlwaysOther(unsigned long long)
{
    return PluralCategory::Other;
}

constexpr std::uint8_t kOneOther =
    PluralRules::Bit(PluralCategory::One) | PluralRules::Bit(PluralCategory::Other);
constexpr std::uint8_t kOneManyOther = kOneOther | PluralRules::Bit(PluralCategory::Many);

struct LanguageRule
{
    std::string_view language;
    Rule rule;
    std::uint8_t used;
};

// A language is added here with the categories its rule can give; its
// tables must then give each of them for every plural text.
constexpr LanguageRule kRules[] = {
    {"en", OneForOne, kOneOther},
    {"de", OneForOne, kOneOther},
    {"fr", ZeroAndOneAsOne, kOneManyOther},
    {"es", OnlyOneAsOne, kOneManyOther},
    {"it", OnlyOneAsOne, kOneManyOther},
    {"pt", ZeroAndOneAsOne, kOneManyOther},
    {"nl", OneForOne, kOneOther},
    {"tr", OneForOne, kOneOther},
    // "other" is for fractions, which no count here has.
    {"pl", Polish,
     PluralRules::Bit(PluralCategory::One) | PluralRules::Bit(PluralCategory::Few) |
         PluralRules::Bit(PluralCategory::Many) | PluralRules::Bit(PluralCategory::Other)},
};

constexpr const char* kNames[PluralRules::kCategories] = {"zero", "one",  "two",
                                                          "few",  "many", "other"};

const LanguageRule* Find(std::string_view language)
{
    const std::string_view primary = language.substr(0, language.find('-'));
    for (const LanguageRule& r : kRules)
        if (r.language == primary)
            return &r;
    return nullptr;
}
}  // namespace

PluralCategory PluralRules::CategoryOf(std::string_view language, long long count)
{
    // The rules read the count without its sign ("-1 point").
    const unsigned long long n = count < 0 ? 0ull - static_cast<unsigned long long>(count)
                                           : static_cast<unsigned long long>(count);
    const LanguageRule* r = Find(language);
    return (r ? r->rule : AlwaysOther)(n);
}

std::uint8_t PluralRules::CategoriesUsed(std::string_view language)
{
    const LanguageRule* r = Find(language);
    return r ? r->used : Bit(PluralCategory::Other);
}

bool PluralRules::FromName(std::string_view name, PluralCategory& out)
{
    for (int i = 0; i < kCategories; ++i)
        if (name == kNames[i])
        {
            out = static_cast<PluralCategory>(i);
            return true;
        }
    return false;
}

const char* PluralRules::Name(PluralCategory category)
{
    return kNames[static_cast<int>(category)];
}

}  // namespace engine
