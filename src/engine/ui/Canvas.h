#pragma once
// A screen-space overlay canvas. The root canvas covers the screen; its
// contents are laid out in reference units (720 x 1280 by default) and drawn
// at scaleFactor() pixels per unit, the factor blending the width and height
// ratios of screen to reference by matchWidthOrHeight (0 = width, 1 = height)
// in log space, so the UI keeps its proportions at every window size.
//
// A canvas nested in another draws inline with its parent unless it sets
// overrideSorting: then it is drawn as its own batch ordered by sortingOrder
// among every canvas on screen (equal orders: hierarchy order).
//
// The root canvas must be a root object (it places itself on the screen);
// it adds a RectTransform to its object if there is none.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine
{

class Graphic;
class RectTransform;

class Canvas : public Component
{
public:
    Canvas();

    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 v);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float v);
    // Pixels per reference unit (a nested canvas reports its root's).
    float scaleFactor() const;
    // The root canvas's rectangle in reference units: the screen / scaleFactor.
    Vector2 size() const;

    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v) { overrideSorting_ = v; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int v) { sortingOrder_ = v; }
    // The order this canvas draws at: its own when it is a batch of its own,
    // else the one of the canvas it draws inside.
    int renderOrder() const;

    Canvas* parentCanvas() const;
    Canvas* rootCanvas() const;
    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    // Draws as its own batch: a root canvas, or a nested one with overrideSorting.
    bool isBatchRoot() const { return isRootCanvas() || overrideSorting_; }
    RectTransform& rectTransform() const;

    // Appends the graphics of this canvas's batch, back to front: depth first in
    // hierarchy order, active and enabled only, leaving out nested canvases
    // with overrideSorting (they are batches of their own).
    void CollectGraphics(std::vector<Graphic*>& out) const;
    // Every batch on screen in draw order (back to front).
    static void CollectBatches(std::vector<Canvas*>& out);
    // Every graphic on screen in draw order, back to front: what a raycaster
    // walks from the end to find the topmost hit.
    static void CollectAllGraphics(std::vector<Graphic*>& out);
    // Lays out every active canvas (the renderer calls this before drawing;
    // input may call it before hit-testing).
    static void UpdateAllLayouts();
    // Enabled canvases in creation order.
    static const std::vector<Canvas*>& all() { return all_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static void CollectNested(const Transform& t, std::vector<Canvas*>& out);
    static void CollectIn(const Transform& t, const Canvas* batch, std::vector<Graphic*>& out);
    void Register();
    void Unregister();

    Vector2 referenceResolution_{720.0f, 1280.0f};
    float match_ = 0.5f;
    bool overrideSorting_ = false;
    int sortingOrder_ = 0;
    unsigned serial_;
    mutable RectTransform* rect_ = nullptr;

    static inline std::vector<Canvas*> all_;
    static inline unsigned nextSerial_ = 0;
};

}  // namespace engine
