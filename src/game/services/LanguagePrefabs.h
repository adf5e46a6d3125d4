#pragma once
// The settings card's language entry: a pill naming the language in use,
// and the list of every language the game has, each in its own words, that
// the pill opens over the card.
namespace engine
{
class GameObject;
}

namespace game
{

// Adds the "SettingsLanguageButton" pill to the settings `card` at `y`, and
// its "LanguageList" (hidden until the pill is tapped) over the card.
void BuildLanguagePicker(engine::GameObject& card, float y);

}  // namespace game
