#pragma once
// How the local ad client's "video" panel looks and what it says. The client
// belongs to no game, so the game that installs it hands over its own look:
// sprite names of its loaded art, its colours, the localisation terms of the
// texts, and a hook that gives the close button the game's button feel. The
// defaults are a plain dark panel with English texts.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine
{
class GameObject;
}

namespace platform
{

struct AdVideoText
{
    std::string term;      // looked up in the localisation tables
    std::string fallback;  // shown when no table knows the term
};

struct AdVideoPanelStyle
{
    // Sprites by name; an empty or unknown name draws a flat colour instead.
    std::string cardSprite;     // the card behind the title, the screen and the countdown
    std::string screenSprite;   // the "video" area on the card
    std::string pictureSprite;  // what moves on the screen
    std::string progressBack;   // the progress bar's track and fill
    std::string progressFill;
    std::string closeSprite;  // the close button
    std::string badgeSprite;  // behind the "Ad" mark

    engine::Color backdrop{0.05f, 0.05f, 0.08f, 1.0f};
    engine::Color card{0.05f, 0.05f, 0.08f, 0.0f};
    engine::Color ink{1.0f, 1.0f, 1.0f, 1.0f};        // texts on the card
    engine::Color screenInk{1.0f, 1.0f, 1.0f, 1.0f};  // the text on the screen
    engine::Color hintInk{1.0f, 1.0f, 1.0f, 0.6f};
    engine::Color badgeInk{1.0f, 1.0f, 1.0f, 0.6f};
    // The screen's colour drifts between these two, so it reads as playing.
    engine::Color screenFrom{0.20f, 0.45f, 0.65f, 1.0f};
    engine::Color screenTo{0.50f, 0.45f, 0.40f, 1.0f};
    engine::Color progress{1.0f, 0.62f, 0.25f, 1.0f};

    AdVideoText badge{"", "Ad"};
    AdVideoText title{"", ""};
    AdVideoText playing{"", "Your video plays here"};
    // "{[SECONDS]}" is the whole seconds still to watch.
    AdVideoText countdown{"", "Reward in {[SECONDS]} s"};
    AdVideoText hint{"", ""};

    // Called with the close button once it is built (null: nothing added).
    std::function<void(engine::GameObject&)> decorateButton;
};

}  // namespace platform
