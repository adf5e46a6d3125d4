#pragma once
// The language the player picked on the settings screen, saved under
// LANGUAGE and applied as each scene is built (before any text is made), so
// it outlasts the device's own preference; a language given on the command
// line outranks both. Picking one reloads the scene through the fader, so
// every screen is made again in it.
#include <string>
#include <vector>

namespace game
{

class LanguageChoice
{
public:
    static constexpr const char* LANGUAGE = "Language";

    // Whether --lang was given: then the saved choice is kept but not used.
    static void SetGivenOnCommandLine(bool given) { givenOnCommandLine_ = given; }
    static bool GivenOnCommandLine() { return givenOnCommandLine_; }
    // Applies the saved choice, if there is one with a table.
    static void ApplySaved();
    // Saves `code` (a loaded table's), applies it and reloads the scene.
    static void Choose(const std::string& code);
    // The languages the player can pick, in the order they are offered.
    static std::vector<std::string> Offered();
    // The language's name in its own words ("Deutsch"), from its table.
    static std::string NativeName(const std::string& code);

private:
    static inline bool givenOnCommandLine_ = false;
};

}  // namespace game
