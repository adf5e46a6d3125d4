#include "game/ui/AdVideoLook.h"

#include "game/ui/UiKit.h"

namespace game
{

platform::AdVideoPanelStyle AdVideoLook()
{
    platform::AdVideoPanelStyle s;
    s.cardSprite = "panel";
    s.screenSprite = "bg_sky";
    s.pictureSprite = "icon_diamond";
    s.progressBack = "progress_bar_back";
    s.progressFill = "progress_bar_fill";
    s.closeSprite = "button_close";
    s.badgeSprite = "score_background";
    s.backdrop = {0.16f, 0.12f, 0.24f, 1.0f};  // the start-up screens' night
    s.ink = UiKit::Ink;
    s.screenInk = UiKit::Cream;
    s.hintInk = {0.45f, 0.40f, 0.50f, 1.0f};  // the soft ink of the offer's "No thanks"
    s.badgeInk = UiKit::Cream;
    // A faint warm-cool drift over the sky, as if the picture moved.
    s.screenFrom = engine::Color::white();
    s.screenTo = {0.86f, 0.90f, 1.0f, 1.0f};
    s.badge = {"AdVideo/Badge", "Ad"};
    s.title = {"AdVideo/Title", "Short video"};
    s.playing = {"AdVideo/Playing", "Your video plays here"};
    s.countdown = {"AdVideo/Countdown", "Reward in {[SECONDS]} s"};
    s.hint = {"AdVideo/Hint", "Close it early and there is no reward."};
    s.decorateButton = [](engine::GameObject& button) { UiKit::AddButtonFeel(button); };
    return s;
}

}  // namespace game
