/*
 * Moves the picked language code between the saved preference and the localization tables: checked
 * against the loaded tables when applied, written before the menu is reloaded when picked.
 */
#include "game/services/LanguageChoice.h"

#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/Initiate.h"
#include "game/core/Scenes.h"

namespace game
{

using engine::Localization;

void LanguageChoice::ApplySaved()
{
    if (givenOnCommandLine_ || !engine::PlayerPrefs::HasKey(LANGUAGE))
        return;
    const std::string saved = engine::PlayerPrefs::GetString(LANGUAGE);
    // The saved code is matched against the loaded tables first, so a code whose table is gone
    // does not reach SetLanguage here.
    for (const std::string& code : Localization::Languages())
        if (code == saved)
        {
            if (Localization::Language() != code)
                Localization::SetLanguage(code);
            return;
        }
    engine::Log::Warning("Settings: no table for the saved language; the device's is kept");
}

void LanguageChoice::Choose(const std::string& code)
{
    engine::PlayerPrefs::SetString(LANGUAGE, code);
    // A choice on the command line holds for this launch; the saved one
    // takes over from the next.
    if (!givenOnCommandLine_)
        Localization::SetLanguage(code);
    Initiate::Fade(Scenes::MenuSceneName, engine::Color::black(), Scenes::FadeDamp);
}

std::vector<std::string> LanguageChoice::Offered()
{
    return Localization::Languages();
}

std::string LanguageChoice::NativeName(const std::string& code)
{
    const std::string name = Localization::GetIn(code, "Language/Name");
    // When the table gives no name the code stands in, so the entry still has a label.
    return name.empty() ? code : name;
}

}  // namespace game
