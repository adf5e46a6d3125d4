/*
 * Builds the settings card's language pill and a hidden list of choices laid over the card, the
 * pill toggling the list. A choice either closes the list or goes through LanguageChoice, which
 * reloads the scene, so no label here is updated in place.
 */
#include "game/services/LanguagePrefabs.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "game/services/LanguageChoice.h"
#include "game/ui/UiKit.h"

namespace game
{
namespace
{
using engine::GameObject;
using Kit = UiKit;

constexpr engine::Vector2 kChoiceSize{270.0f, 96.0f};
constexpr float kRowStep = 112.0f;

// Two columns of choices, the one in use marked by the teal pill: tapping it
// closes the list, tapping another picks that language.
void AddChoices(GameObject& list, const std::vector<std::string>& codes)
{
    // Rounds up so an odd last code gets its own row: five codes give (5 + 1) / 2 = 3 rows.
    const int rows = static_cast<int>((codes.size() + 1) / 2);
    // Centres the rows 40 units below the card's middle: three rows start at 2 * 112 * 0.5 - 40 =
    // 72, then -40 and -152.
    const float top = (rows - 1) * kRowStep * 0.5f - 40.0f;
    for (std::size_t i = 0; i < codes.size(); ++i)
    {
        const std::string code = codes[i];
        const float x = i % 2 == 0 ? -145.0f : 145.0f;
        const float y = top - static_cast<float>(i / 2) * kRowStep;
        const bool inUse = code == engine::Localization::Language();
        GameObject* shown = &list;
        Kit::Pill(list, "Language_" + code, inUse ? "button_pill_teal" : "button_pill_orange",
                  LanguageChoice::NativeName(code), {x, y}, kChoiceSize,
                  [code, inUse, shown]
                  {
                      // inUse is fixed when the list is built and stays right because picking
                      // another language rebuilds the scene.
                      if (inUse)
                          shown->SetActive(false);
                      else
                          LanguageChoice::Choose(code);
                  });
    }
}
}  // namespace

void BuildLanguagePicker(GameObject& card, float y)
{
    GameObject& list = Kit::Card(card, "LanguageList", {0.0f, 0.0f}, {620.0f, 860.0f},
                                 engine::Localization::Get("Settings/Language"));
    AddChoices(list, LanguageChoice::Offered());
    list.SetActive(false);
    GameObject* shown = &list;
    Kit::Pill(card, "SettingsLanguageButton", "button_pill_teal",
              LanguageChoice::NativeName(engine::Localization::Language()), {0.0f, y},
              Kit::PillSize, [shown] { shown->SetActive(!shown->activeSelf()); });
    // Drawn over the card's other controls, and taking their taps while up.
    list.transform().SetAsLastSibling();
}

}  // namespace game
