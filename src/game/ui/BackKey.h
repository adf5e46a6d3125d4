#pragma once
// The device back key (Escape). It does what the screen's own back control
// would: on a run it pauses, on the pause panel it resumes, on the end-run
// question it answers No, and on the panels with a back button it goes back.
// A sheet over the screens (the desktop's share sheet) is closed first.
// Where no such control is offered (the menu, the consent question, the
// continue offer, a run starting or resuming, a slide, a video) it does
// nothing: a back move there would leave a live run behind another screen.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class Button;
}

namespace game
{

class GUIController;

class BackKey : public engine::Component
{
public:
    engine::Handle<GUIController> gui;
    engine::Handle<engine::Button> pauseButton;
    engine::Handle<engine::Button> resumeButton;
    engine::Handle<engine::Button> noButton;
    engine::Handle<engine::Button> sheetCloseButton;  // pressed while its sheet shows

    void Update() override;

private:
    bool Blocked() const;
    void OnBackKey();
    static bool Press(engine::Button* button);
};

}  // namespace game
