#pragma once
// While active, swallows every pointer: the EventSystem counts it as hit
// wherever the pointer is, so nothing drawn below it hears a press, a click
// or a drag. It draws nothing. Place it last in the topmost canvas to block
// the whole UI (panel slides, the failure flash).
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine
{

class RaycastBlocker : public Graphic
{
public:
    RaycastBlocker() { SetColor(Color::clear()); }

    static bool IsBlocker(const Graphic* g);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline std::vector<const RaycastBlocker*> active_;
};

}  // namespace engine
