#pragma once
// The last pass of a frame: the overlay drawers' immediate-mode calls.
// Outside the pass (or without a display) the Draw* calls do nothing.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine
{

class IOverlayDrawer;
class Material;
class RenderDevice;
class SpotlightLayer;

class Overlay
{
public:
    // A rectangle over the whole screen in this colour (alpha blends).
    static void DrawFullScreen(Color color);
    // A rectangle in screen pixels, origin bottom-left.
    static void DrawRect(const Rect& screen, Color color);
    // The spotlight's dark layer over the whole screen (see SpotlightLayer).
    static void DrawSpotlight(const Material& material);

    // The renderer's calls: runs every active drawer with `device` as the
    // target (`device` may be null: drawers still run, their logic moves on).
    static void RunDrawers(RenderDevice* device);
    static bool drawing() { return device_ != nullptr; }

private:
    friend class IOverlayDrawer;
    static inline std::vector<IOverlayDrawer*> drawers_;
    static inline RenderDevice* device_ = nullptr;
};

}  // namespace engine
