#pragma once
// Runs the current EventSystem at the start of each frame, just after Input
// is filled (InputState runs at order -1000).
#include "engine/core/Engine.h"

namespace engine
{

class UIInputSystem : public EngineSystem
{
public:
    // Registers the one instance with the engine (systems survive Reset).
    static void Install();

    void PreFrame() override;
    int order() const override { return -900; }
};

}  // namespace engine
