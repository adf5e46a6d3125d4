#pragma once
// Stands in for a rewarded-video button while the ad client has no video:
// the ads controller hides the button then, and the card would show an
// empty slot where it was.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class GameObject;
}

namespace game
{

class VideoUnavailableLabel : public engine::Component
{
public:
    engine::Handle<engine::GameObject> videoButton;
    engine::Handle<engine::GameObject> label;

    void LateUpdate() override;
};

}  // namespace game
