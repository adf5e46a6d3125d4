#pragma once
// Says when the game's first screen (the main menu, or the consent question
// of a fresh installation) is shown and takes taps: once per process, a log
// line with the time since launch, and the app's launch ends (its frames are
// paced from then on); when asked, the app quits right there, so that
// start-up measures can wait for that moment. It sits beside the
// GUIController, whose panels it watches.
#include "engine/core/Component.h"

namespace game
{

class MenuReadySignal : public engine::Component
{
public:
    static void SetQuitWhenReady(bool quit) { quitWhenReady_ = quit; }
    // True once the signal has been given in this process.
    static bool Raised() { return raised_; }
    static void Reset() { raised_ = false; }

    void Start() override;

private:
    static inline bool quitWhenReady_ = false;
    static inline bool raised_ = false;

    bool TakesTaps() const;
    engine::Routine WaitUntilReady();
};

}  // namespace game
