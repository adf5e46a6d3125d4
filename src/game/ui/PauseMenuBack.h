#pragma once
// The pause panel's way out to a fresh menu: fades to black and loads the
// scene "Menu".
#include "engine/core/Component.h"

namespace game
{

class PauseMenuBack : public engine::Component
{
public:
    void OnClick();
};

}  // namespace game
