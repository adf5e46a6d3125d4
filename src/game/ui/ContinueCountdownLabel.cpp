/*
 * Each frame, writes the whole seconds left in the animator's current state on layer 0 to the
 * label.
 */
#include "game/ui/ContinueCountdownLabel.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game
{

void ContinueCountdownLabel::LateUpdate()
{
    auto* animator = GetComponent<engine::Animator>();
    if (!ENGINE_CHECK(label) || !ENGINE_CHECK(animator))
        return;
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    const float left = info.length * (1.0f - engine::Mathf::Clamp01(info.normalizedTime));
    // Rounds up after taking off a millisecond: 2.3 shows 3, and 3.0005 shows 3, not 4.
    label->SetText(std::to_string(static_cast<int>(std::ceil(left - 1e-3f))));
}

}  // namespace game
