/*
 * Sets the motion number on the button's animator at a fixed real-time interval while the
 * component is enabled.
 */
#include "game/ui/ButtonShake.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game
{

void ButtonShake::OnEnable()
{
    routine_ = StartCoroutine(Shake(DeltaTime, Motion));
    HideImage();
}

void ButtonShake::OnDisable()
{
    if (routine_)
        StopCoroutine(routine_);
    routine_ = {};
    HideImage();
}

void ButtonShake::HideImage()
{
    // A button with a picture to hide between shakes; the shine has none.
    if (Image)
        Image->SetEnabled(false);
}

// The wait comes first, so enabling gives no immediate shake. Ends only when OnDisable stops it.
engine::Routine ButtonShake::Shake(float interval, MotionType motion)
{
    for (;;)
    {
        co_await engine::WaitForSecondsRealtime(interval);
        if (auto* animator = GetComponent<engine::Animator>())
            animator->SetInteger("MotionType", static_cast<int>(motion));
    }
}

}  // namespace game
