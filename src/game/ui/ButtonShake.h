#pragma once
// A button that wiggles or shines at a steady rhythm (real time, so it runs
// in the menu while game time is stopped).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class Animator;
class Image;
}  // namespace engine

namespace game
{

class ButtonShake : public engine::Component
{
public:
    enum class MotionType : int
    {
        Wiggle = 1,
        Shine = 2
    };

    float DeltaTime = 3.0f;
    MotionType Motion = MotionType::Wiggle;
    // Hidden again in OnDisable, which a scene's end may run after it went.
    engine::Handle<engine::Image> Image;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Shake(float interval, MotionType motion);
    void HideImage();

    engine::RoutineHandle routine_{};
};

}  // namespace game
