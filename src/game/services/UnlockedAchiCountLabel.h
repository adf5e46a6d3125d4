#pragma once
// Put on the menu's counter text: hands the text to the achievements (which
// outlive the scene) while it exists, and takes it back when it goes, so
// they never write to a text of an unloaded scene.
#include "engine/core/Component.h"

namespace game
{

class UnlockedAchiCountLabel : public engine::Component
{
public:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
