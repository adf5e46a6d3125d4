#pragma once
// The seconds left on the continue offer, read from its countdown state.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class Text;
}

namespace game
{

class ContinueCountdownLabel : public engine::Component
{
public:
    engine::Handle<engine::Text> label;

    void LateUpdate() override;
};

}  // namespace game
