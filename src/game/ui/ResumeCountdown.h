#pragma once
// The wait between the pause panel's Resume and the run going live again
// (GameManager::UnpauseDelay of real time, the game still frozen) shown as a
// short count, 3, 2, 1, each number popping in: the player sees that the run
// is about to go on and when, instead of a still screen.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class Text;
}

namespace game
{

class ResumeCountdown : public engine::Component
{
public:
    static constexpr int Counts = 3;
    // The count's label, off while no resume waits.
    engine::Handle<engine::Text> label;

    // The number shown `elapsed` real seconds into a wait of `delay`.
    static int NumberAt(double elapsed, float delay);

    void LateUpdate() override;

private:
    void Show(bool on);

    bool shown = false;
    double startedAt = 0.0;
    int number = 0;
};

}  // namespace game
