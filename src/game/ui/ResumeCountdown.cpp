/*
 * Polls the game state late in each frame and runs the count while it is UnPausing. The first such
 * frame notes the unscaled time, and both number and scale follow from the time since then;
 * leaving the state hides the label and readies the next wait.
 */
#include "game/ui/ResumeCountdown.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"

namespace game
{

namespace
{
const char* const kDigits[] = {"0", "1", "2", "3"};
}

int ResumeCountdown::NumberAt(double elapsed, float delay)
{
    const double left = static_cast<double>(delay) - elapsed;
    // With a delay of 0.75 each number lasts 0.25: at 0.3 elapsed, 0.45 / 0.25 = 1.8 rounds up to
    // 2. The clamp holds 1 if the wait overruns and keeps the index inside kDigits.
    const int n = static_cast<int>(std::ceil(left / (static_cast<double>(delay) / Counts)));
    return std::clamp(n, 1, Counts);
}

void ResumeCountdown::Show(bool on)
{
    shown = on;
    // NumberAt does not return 0, so the first frame of a wait sees a change and writes the text.
    number = 0;
    if (ENGINE_CHECK(label))
        label->gameObject().SetActive(on);
}

void ResumeCountdown::LateUpdate()
{
    if (GameManager::State() != GameState::UnPausing)
    {
        if (shown)
            Show(false);
        return;
    }
    const double now = engine::Time::unscaledTimeAsDouble();
    if (!shown)
    {
        Show(true);
        startedAt = now;
    }
    if (!ENGINE_CHECK(label))
        return;
    const float delay = GameManager::UnpauseDelay;
    const double elapsed = now - startedAt;
    const int n = NumberAt(elapsed, delay);
    if (n != number)
    {
        number = n;
        label->SetText(kDigits[n]);
    }
    // Each number pops in from larger and settles within its third.
    const double third = static_cast<double>(delay) / Counts;
    const double into = std::fmod(elapsed, third) / third;
    // Falls from 1.4 to 1.0 over the first half of each third: 1.2 at a quarter, then 1.0 from the
    // middle on.
    const float s = 1.0f + 0.4f * static_cast<float>(std::max(0.0, 1.0 - into * 2.0));
    label->transform().SetLocalScale({s, s, 1.0f});
}

}  // namespace game
