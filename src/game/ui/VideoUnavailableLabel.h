#pragma once
// Stands in for a rewarded-video button while the ad client has no video:
// the ads controller hides the button then, and the card would show an
// empty slot where it was.
#include "engine/core/Component.h"

namespace engine
{
class GameObject;
}

namespace game
{

class VideoUnavailableLabel : public engine::Component
{
public:
    engine::GameObject* videoButton = nullptr;
    engine::GameObject* label = nullptr;

    void LateUpdate() override;
};

}  // namespace game
