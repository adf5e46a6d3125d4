#include "game/ui/MenuReadySignal.h"

#include <cstdio>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/LaunchClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/GUIController.h"

namespace game
{
namespace
{
bool Up(const engine::GameObject* object)
{
    return object && object->activeInHierarchy();
}
}  // namespace

void MenuReadySignal::Start()
{
    // A trip back to the menu rebuilds the scene: only the first start counts.
    if (!raised_)
        StartCoroutine(WaitUntilReady());
}

bool MenuReadySignal::TakesTaps() const
{
    // The blocker is up while a slide runs; the cover while the guided run loads.
    const GUIController* gui = GetComponent<GUIController>();
    return gui && Up(gui->currentActivePanel.Get()) && !Up(gui->RaycastBlocker.Get()) &&
           !Up(gui->preloadingPanel.Get());
}

engine::Routine MenuReadySignal::WaitUntilReady()
{
    while (!TakesTaps()) co_await engine::NextFrame();
    // Shown once this frame is drawn; the next frame's input reaches it.
    co_await engine::WaitForEndOfFrame();
    raised_ = true;
    const GUIController* gui = GetComponent<GUIController>();
    const engine::GameObject* panel = gui ? gui->currentActivePanel.Get() : nullptr;
    const std::string line = "Menu shown and taking taps after " +
                             std::to_string(engine::LaunchClock::Milliseconds()) + " ms (" +
                             (panel ? panel->name() : std::string()) + ")";
    engine::Log::Info(line);
    engine::Application::Instance().FinishLaunch();
    if (!quitWhenReady_)
        co_return;
    // The measure's answer, where the script that asked reads it.
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    engine::Application::Quit();
}

}  // namespace game
