/*
 * Keeps the enabled canvases in one shared list and derives from it the layout, the batches and
 * the graphics to draw. Enabling a canvas inserts it, disabling or destroying it takes it out.
 * UpdateAllLayouts and CollectBatches start from the root canvases in that list, and nested ones
 * are found by walking down the hierarchy. Which canvas is a root is worked out from the enabled
 * ancestors at each call, not stored.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

Canvas::Canvas() : serial_(nextSerial_++) {}

void Canvas::SetReferenceResolution(Vector2 v)
{
    referenceResolution_ = v;
    RectTransform::InvalidateSizes();
}

void Canvas::SetMatchWidthOrHeight(float v)
{
    match_ = Mathf::Clamp01(v);
    RectTransform::InvalidateSizes();
}

float Canvas::scaleFactor() const
{
    if (const Canvas* root = rootCanvas(); root != this)
        return root->scaleFactor();
    const Vector2 area = Screen::safeArea().size();
    // An area of 1440 x 1280 against 720 x 1280 gives logs 1 and 0, so a match of 0.5 yields
    // 2^0.5, about 1.41 pixels per unit.
    float w = std::log2(area.x / referenceResolution_.x);
    float h = std::log2(area.y / referenceResolution_.y);
    return std::exp2(Mathf::LerpUnclamped(w, h, match_));
}

Vector2 Canvas::size() const
{
    return Screen::safeArea().size() / scaleFactor();
}

int Canvas::renderOrder() const
{
    // Climbs past canvases that draw inline; the topmost has no parent and so counts as a batch
    // root, which ends the climb.
    for (const Canvas* c = this; c; c = c->parentCanvas())
        if (c->isBatchRoot())
            return c->sortingOrder_;
    return sortingOrder_;
}

Canvas* Canvas::parentCanvas() const
{
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled())
            return c;
    return nullptr;
}

Canvas* Canvas::rootCanvas() const
{
    const Canvas* c = this;
    while (Canvas* p = c->parentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

RectTransform& Canvas::rectTransform() const
{
    if (!rect_)
    {
        rect_ = GetComponent<RectTransform>();
        if (!rect_)
            rect_ = &gameObject().AddComponent<RectTransform>();
    }
    return *rect_;
}

void Canvas::Awake()
{
    rectTransform();
}

void Canvas::OnEnable()
{
    Register();
}
void Canvas::OnDisable()
{
    Unregister();
}
void Canvas::OnDestroy()
{
    Unregister();
}

void Canvas::Register()
{
    if (std::find(all_.begin(), all_.end(), this) != all_.end())
        return;
    // Inserting before the first higher serial keeps creation order even when an old canvas is
    // enabled again.
    auto at = std::find_if(all_.begin(), all_.end(),
                           [this](const Canvas* c) { return c->serial_ > serial_; });
    all_.insert(at, this);
    rectTransform().SetRootCanvas(isRootCanvas() ? this : nullptr);
}

void Canvas::Unregister()
{
    // OnDisable and OnDestroy both lead here; a second pass finds nothing to erase.
    all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end());
    // Tests rect_ directly, since rectTransform() could add a component during teardown.
    if (rect_)
        rect_->SetRootCanvas(nullptr);
}

void Canvas::CollectNested(const Transform& t, std::vector<Canvas*>& out)
{
    for (Transform* child : t.children())
    {
        GameObject& go = child->gameObject();
        if (!go.activeInHierarchy())
            continue;
        // An inline canvas is not listed, but the walk still goes through it to find overriding
        // ones below.
        if (auto* c = go.GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting_)
            out.push_back(c);
        CollectNested(*child, out);
    }
}

void Canvas::CollectBatches(std::vector<Canvas*>& out)
{
    out.clear();
    for (Canvas* c : all_)
    {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas())
            continue;
        out.push_back(c);
        CollectNested(c->transform(), out);
    }
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer
    // (a handful of canvases, sorted every frame).
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j - 1]->sortingOrder_ > out[j]->sortingOrder_; --j)
            std::swap(out[j - 1], out[j]);
}

void Canvas::CollectIn(const Transform& t, const Canvas* batch, std::vector<Graphic*>& out)
{
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy())
        return;
    // The batch's own canvas must pass this test, or an overriding one would stop at itself and
    // yield no graphics.
    if (auto* c = go.GetComponent<Canvas>(); c && c != batch && c->enabled() && c->overrideSorting_)
        return;
    for (const auto& comp : go.components())
        if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->isActiveAndEnabled())
            out.push_back(g);
    for (Transform* child : t.children()) CollectIn(*child, batch, out);
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const
{
    CollectIn(transform(), this, out);
}

void Canvas::CollectAllGraphics(std::vector<Graphic*>& out)
{
    // Static so that its capacity is reused from call to call.
    static std::vector<Canvas*> batches;
    CollectBatches(batches);
    out.clear();
    for (Canvas* c : batches) c->CollectGraphics(out);
}

void Canvas::UpdateAllLayouts()
{
    for (Canvas* c : all_)
    {
        if (!c->isActiveAndEnabled())
            continue;
        RectTransform& rt = c->rectTransform();
        // Set anew each time, because a canvas above may have been enabled or disabled since
        // Register.
        rt.SetRootCanvas(c->isRootCanvas() ? c : nullptr);
        if (rt.rootCanvas_)
            rt.UpdateSubtree();
    }
}

}  // namespace engine
