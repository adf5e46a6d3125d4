#pragma once
// The seconds left on the continue offer, read from its countdown state.
#include "engine/core/Component.h"

namespace engine
{
class Text;
}

namespace game
{

class ContinueCountdownLabel : public engine::Component
{
public:
    engine::Text* label = nullptr;

    void LateUpdate() override;
};

}  // namespace game
