#pragma once
// Shows the app's version string in the Text on its object.
#include "engine/core/Component.h"

namespace game
{

class VersionTextbox : public engine::Component
{
public:
    void Start() override;
};

}  // namespace game
