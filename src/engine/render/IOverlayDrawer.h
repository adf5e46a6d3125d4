#pragma once
// Immediate-mode drawing on top of everything ("OnGUI"): a component that
// also derives from IOverlayDrawer gets OnOverlay() once per rendered frame,
// in creation order, while it is active and enabled, and may call the
// Overlay::Draw* functions from there.
namespace engine
{

class IOverlayDrawer
{
public:
    IOverlayDrawer();
    IOverlayDrawer(const IOverlayDrawer&) = delete;
    IOverlayDrawer& operator=(const IOverlayDrawer&) = delete;
    virtual ~IOverlayDrawer();
    virtual void OnOverlay() = 0;
};

}  // namespace engine
