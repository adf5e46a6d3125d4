#pragma once
// Which plural form a count takes in a language, by the categories of the
// Unicode plural rules (zero, one, two, few, many, other): English "1 point",
// "2 points"; French "0 point", "1 point", "2 points", "1000000 de points";
// Polish "1 punkt", "2 punkty", "5 punktów". Counts here are whole numbers,
// so only the integer branches of the rules are kept. A language without a
// rule uses "other" for every count.
#include <cstdint>
#include <string_view>

namespace engine
{

enum class PluralCategory : std::uint8_t
{
    Zero,
    One,
    Two,
    Few,
    Many,
    Other,
};

class PluralRules
{
public:
    static constexpr int kCategories = 6;

    // The category of `count` in `language` ("fr", "pt-br": the part before
    // '-' chooses the rule).
    static PluralCategory CategoryOf(std::string_view language, long long count);
    // The categories the rule of `language` gives to some whole number, one
    // bit each (1 << category): those a plural text of that language needs.
    static std::uint8_t CategoriesUsed(std::string_view language);

    // "one" <-> PluralCategory::One. False for a name that is not a category.
    static bool FromName(std::string_view name, PluralCategory& out);
    static const char* Name(PluralCategory category);

    static constexpr std::uint8_t Bit(PluralCategory c)
    {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(c));
    }
};

}  // namespace engine
