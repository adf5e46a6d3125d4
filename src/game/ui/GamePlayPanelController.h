#pragma once
// The gameplay panel: the pause button and the continue offer made once per
// run after a fail (a rewarded video, or 30 diamonds). It also sends the
// screens back to the menu when a run it shows ends (declined, timed out, an
// unfinished video, a second fail).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/GameState.h"

namespace engine
{
class GameObject;
}

namespace game
{

class GamePlayPanelController : public engine::Component
{
public:
    static constexpr int ContinuePrice = 30;
    // The offer's countdown state on its animator.
    static constexpr const char* CountdownState = "Countdown";

    engine::Event<> PauseClicked;
    engine::Event<> DisablePauseButton;
    engine::Event<> EnablePauseButton;
    engine::Event<> TransitionToShop;
    // The run shown on this panel has ended: the scene leads it to the menu.
    engine::Event<> RunFinished;
    engine::Handle<engine::GameObject> ContinuePopUpPanel;

    void Pause();
    void ContinuePopUp();
    void ContinueChoice(bool yes);
    void ContinueForGems();
    void ContinueAnimEnded();
    // The video button: ask for the video and, once it plays, close the offer
    // so that its countdown cannot end the run behind the video.
    void ContinueWithVideo();
    void CloseContinueOffer();
    bool continueOfferShown() const;

    void OnEnable() override;
    void Update() override;

private:
    void RestartCountdown();

    GameState lastState_ = GameState::Menu;
};

}  // namespace game
