/*
 * Keeps a static list of drawers, which add themselves on construction and leave it on
 * destruction. RunDrawers sets the shared device pointer, calls each in creation order and clears
 * the pointer again, so the Draw calls made from OnOverlay need no device argument.
 */
#include "engine/render/Overlay.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/render/IOverlayDrawer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpotlightLayer.h"

namespace engine
{

IOverlayDrawer::IOverlayDrawer()
{
    Overlay::drawers_.push_back(this);
}

IOverlayDrawer::~IOverlayDrawer()
{
    auto& d = Overlay::drawers_;
    d.erase(std::remove(d.begin(), d.end(), this), d.end());
}

void Overlay::DrawFullScreen(Color color)
{
    if (device_)
        device_->FillRect(
            {0, 0, static_cast<float>(device_->width()), static_cast<float>(device_->height())},
            color);
}

void Overlay::DrawRect(const Rect& screen, Color color)
{
    if (device_)
        device_->FillRect(screen, color);
}

void Overlay::DrawSpotlight(const Material& material)
{
    static SpotlightLayer layer;
    if (device_)
        layer.Draw(
            *device_, material,
            {0, 0, static_cast<float>(device_->width()), static_cast<float>(device_->height())});
}

void Overlay::RunDrawers(RenderDevice* device)
{
    device_ = device;
    // By index: a drawer may create another (it joins next frame).
    const std::size_t n = drawers_.size();
    // The second bound counts when a drawer is destroyed during the pass: the list is then shorter
    // than n.
    for (std::size_t i = 0; i < n && i < drawers_.size(); ++i)
    {
        IOverlayDrawer* d = drawers_[i];
        // A drawer that is not a Component has no active state, so it runs in each pass.
        auto* c = dynamic_cast<Component*>(d);
        if (!c || c->isActiveAndEnabled())
            d->OnOverlay();
    }
    device_ = nullptr;
}

}  // namespace engine
