#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/DrawnPoses.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRenderer.h"

namespace engine
{

RenderSystem::RenderSystem(Display* display) : display_(display), ui_(new UIRenderer()) {}

RenderSystem::~RenderSystem()
{
    delete ui_;
}

void RenderSystem::Render()
{
    Canvas::UpdateAllLayouts();
    if (!display_ || !drawEveryFrame_)
    {
        DrawnPoses::Apply();
        Overlay::RunDrawers(nullptr);
        DrawnPoses::Clear();
        return;
    }
    DrawFrame();
    DrawnPoses::Clear();
    UploadPendingArt();
}

void RenderSystem::UploadPendingArt()
{
    // The art to read ahead (the failure flash) is read a few milliseconds
    // a frame once the scene's first frame is up: not before it, which it
    // would delay, nor in the frame that first shows it, which it would make
    // a hitch. The rest of the art is read when first drawn.
    constexpr double kBudgetSeconds = 0.003;
    if (Engine::Instance().loading())
    {
        framesSinceLoad_ = 0;
        return;
    }
    if (++framesSinceLoad_ >= 2)
        SpriteLibrary::Instance().UploadPending(display_->device().native(), kBudgetSeconds);
}

void RenderSystem::DrawFrame()
{
    if (!display_)
        return;
    display_->RefreshSize();
    RenderDevice& device = display_->device();
    Camera* camera = Camera::main();
    device.Clear(camera ? camera->backgroundColor() : Color::black());
    // Drawn poses for the drawing only: the game never sees them.
    DrawnPoses::Apply();
    DrawWorld();
    DrawUI();
    Overlay::RunDrawers(&device);
    DrawnPoses::Restore();
    display_->Present();
}

void RenderSystem::DrawWorld()
{
    drawn_ = 0;
    Camera* camera = Camera::main();
    if (!camera)
        return;
    sorted_.clear();
    for (Renderer* r : Renderer::all())
        if (r->isActiveAndEnabled())
            sorted_.push_back(r);
    std::sort(sorted_.begin(), sorted_.end(),
              [](const Renderer* a, const Renderer* b)
              {
                  // Lines sort among the sprites by layer and order (the aim arc sits
                  // between the poles and the cat); at equal order a line draws last.
                  if (a->sortingLayerID() != b->sortingLayerID())
                      return a->sortingLayerID() < b->sortingLayerID();
                  if (a->sortingOrder() != b->sortingOrder())
                      return a->sortingOrder() < b->sortingOrder();
                  if (a->pass() != b->pass())
                      return a->pass() < b->pass();
                  return a->serial() < b->serial();
              });
    RenderDevice& device = display_->device();
    for (Renderer* r : sorted_) r->Draw(device, *camera);
    drawn_ = static_cast<int>(sorted_.size());
}

void RenderSystem::DrawUI()
{
    ui_->DrawAll(display_->device());
}

}  // namespace engine
