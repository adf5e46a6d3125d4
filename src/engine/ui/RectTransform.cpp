#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine
{

namespace
{
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t)
{
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

// Bumped whenever a size may have changed; a size cached under an older
// generation is computed again.
std::uint64_t gSizeGeneration = 1;
}  // namespace

RectTransform::RectTransform()
{
    InvalidateSizes();
}

RectTransform::~RectTransform()
{
    InvalidateSizes();
}

void RectTransform::InvalidateSizes()
{
    // One counter serves every rectangle, so a single bump makes all cached sizes and layouts
    // stale without walking the tree.
    ++gSizeGeneration;
}

void RectTransform::SetRootCanvas(Canvas* canvas)
{
    if (rootCanvas_ == canvas)
        return;
    rootCanvas_ = canvas;
    InvalidateSizes();
}

void RectTransform::SetAnchorMin(Vector2 v)
{
    InvalidateSizes();
    // Read before SetAnchoredPosition clears hasWritten_, so a move made directly on the Transform
    // is folded in and not lost. The other setters that keep the position do the same.
    Vector2 pos = anchoredPosition();
    anchorMin_ = v;
    SetAnchoredPosition(pos);
}

void RectTransform::SetAnchorMax(Vector2 v)
{
    InvalidateSizes();
    Vector2 pos = anchoredPosition();
    anchorMax_ = v;
    SetAnchoredPosition(pos);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    InvalidateSizes();
    Vector2 pos = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    SetAnchoredPosition(pos);
}

void RectTransform::SetPivot(Vector2 v)
{
    InvalidateSizes();  // children are placed from this rectangle's corner
    Vector2 pos = anchoredPosition();
    pivot_ = v;
    SetAnchoredPosition(pos);
}

Vector2 RectTransform::anchoredPosition() const
{
    // Fold in a move made on the Transform since the last layout.
    if (!hasWritten_ || rootCanvas_)
        return anchoredPosition_;
    Vector3 local = transform().localPosition();
    // If layout wrote x = 100 and the Transform now sits at 110, the anchored x is reported 10
    // larger.
    return anchoredPosition_ + Vector2{local.x - written_.x, local.y - written_.y};
}

void RectTransform::SetAnchoredPosition(Vector2 v)
{
    anchoredPosition_ = v;
    // Makes ApplyLayout run in full and stops anchoredPosition() from adding the old Transform
    // offset to the new value.
    hasWritten_ = false;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vector2 v)
{
    InvalidateSizes();
    Vector2 pos = anchoredPosition();
    sizeDelta_ = v;
    SetAnchoredPosition(pos);
}

void RectTransform::SetSize(Vector2 size)
{
    // Solves the formula in size() for the delta. With a parent 800 wide and anchors 0 to 1, a
    // width of 600 needs a delta of -200.
    Vector2 span = parentSize();
    SetSizeDelta({size.x - span.x * (anchorMax_.x - anchorMin_.x),
                  size.y - span.y * (anchorMax_.y - anchorMin_.y)});
}

void RectTransform::Stretch()
{
    InvalidateSizes();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    SetAnchoredPosition({0, 0});
}

void RectTransform::SetBleeds(bool on)
{
    InvalidateSizes();
    Vector2 pos = anchoredPosition();
    bleed_ = on;
    SetAnchoredPosition(pos);
}

Vector4 RectTransform::Bleed() const
{
    if (!bleed_)
        return {};
    const Rect safe = Screen::safeArea();
    const Vector2 screen = Screen::size();
    const Transform* parent = transform().parent();
    const float scale = parent ? parent->lossyScale().x : 1.0f;
    if (!(scale > 0.0f))
        return {};
    return {safe.xMin() / scale, safe.yMin() / scale, (screen.x - safe.xMax()) / scale,
            (screen.y - safe.yMax()) / scale};
}

RectTransform* RectTransform::parentRect() const
{
    // Looks at the direct parent alone. A parent without a layout rect gives null, and the callers
    // then measure against the screen.
    Transform* p = transform().parent();
    return p ? static_cast<RectTransform*>(p->gameObject().layoutRect()) : nullptr;
}

Vector2 RectTransform::parentSize() const
{
    if (RectTransform* p = parentRect())
        return p->rect().size();
    return Screen::safeArea().size();
}

Vector2 RectTransform::parentMin() const
{
    if (RectTransform* p = parentRect())
        return p->rect().min();
    return Screen::safeArea().min();  // no UI parent: the screen's safe area, origin bottom-left
}

Vector2 RectTransform::size() const
{
    if (rootCanvas_)
        return rootCanvas_->size();
    const std::uint64_t hierarchy = Transform::hierarchyVersion();
    const Rect screen = Screen::safeArea();
    if (cachedGeneration_ != gSizeGeneration || cachedHierarchy_ != hierarchy ||
        !(cachedScreen_ == screen))
    {
        Vector2 span = parentSize();
        const Vector4 bleed = Bleed();
        cachedSize_ = {span.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x + bleed.x + bleed.z,
                       span.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y + bleed.y + bleed.w};
        cachedGeneration_ = gSizeGeneration;
        cachedHierarchy_ = hierarchy;
        cachedScreen_ = screen;
    }
    return cachedSize_;
}

Rect RectTransform::rect() const
{
    const Vector2 s = size();
    // The pivot is the local origin: a width of 100 with pivot x 0.5 runs from -50 to 50.
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::ApplyLayout()
{
    Transform& t = transform();
    Vector3 local = t.localPosition();
    if (rootCanvas_)
    {
        // A root canvas covers the screen's safe area (clear of notches and
        // rounded corners), drawn at its scale factor.
        float s = rootCanvas_->scaleFactor();
        const Vector2 centre = Screen::safeArea().center();
        anchorMin_ = anchorMax_ = pivot_ = {0.5f, 0.5f};
        anchoredPosition_ = {};
        t.SetLocalPosition({centre.x, centre.y, local.z});
        t.SetLocalScale({s, s, 1.0f});
        return;
    }
    if (LayoutHolds())
        return;
    anchoredPosition_ = anchoredPosition();
    Vector2 span = parentSize();
    Vector2 anchor = Lerp2(anchorMin_, anchorMax_, pivot_);
    Vector2 pmin = parentMin();
    // A bleeding rect grows by the bleed on each side: its pivot moves by its
    // share of the growth.
    const Vector4 bleed = Bleed();
    Vector2 pos{
        pmin.x + span.x * anchor.x + anchoredPosition_.x - bleed.x + pivot_.x * (bleed.x + bleed.z),
        pmin.y + span.y * anchor.y + anchoredPosition_.y - bleed.y +
            pivot_.y * (bleed.y + bleed.w)};
    t.SetLocalPosition({pos.x, pos.y, local.z});
    written_ = pos;
    hasWritten_ = true;
    laidGeneration_ = gSizeGeneration;
    laidHierarchy_ = Transform::hierarchyVersion();
    laidScreen_ = Screen::safeArea();
}

bool RectTransform::LayoutHolds() const
{
    // Sizes, pivots, anchors, parents and the screen all bump one of these
    // versions; a setter on this object lays it out at once.
    if (!hasWritten_ || laidGeneration_ != gSizeGeneration ||
        laidHierarchy_ != Transform::hierarchyVersion() || !(laidScreen_ == Screen::safeArea()))
        return false;
    const Vector3 local = transform().localPosition();
    return local.x == written_.x && local.y == written_.y;
}

void RectTransform::UpdateChain()
{
    // Ancestors go first because this object's world position depends on theirs.
    if (RectTransform* p = parentRect())
        p->UpdateChain();
    ApplyLayout();
}

void RectTransform::ForceUpdateRectTransforms()
{
    UpdateChain();
}

void RectTransform::UpdateSubtree()
{
    ApplyLayout();
    // Hidden panels cost nothing: a subtree is laid out again when it shows
    // (the next pass), and whatever measures it first brings its chain up to date.
    for (Transform* child : transform().children())
        if (Component* rt = child->gameObject().layoutRect();
            rt && child->gameObject().activeInHierarchy())
            static_cast<RectTransform*>(rt)->UpdateSubtree();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const
{
    // Measuring may write local positions here and in the ancestors, so that the corners are not
    // read from a stale layout.
    const_cast<RectTransform*>(this)->UpdateChain();
    Rect r = rect();
    const Transform& t = transform();
    corners[0] = t.TransformPoint({r.xMin(), r.yMin(), 0});
    corners[1] = t.TransformPoint({r.xMin(), r.yMax(), 0});
    corners[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = t.TransformPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::GetWorldRect() const
{
    Vector3 c[4];
    GetWorldCorners(c);
    // Under rotation the bounds grow: a 100x100 square turned by 45 degrees measures about 141
    // each way.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i)
    {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const
{
    const_cast<RectTransform*>(this)->UpdateChain();
    // A rectangle scaled to nothing covers no point (it is not invertible).
    const Vector3 scale = transform().lossyScale();
    if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f)
        return false;
    // The point is brought into local space, so rotation and scale need no special handling;
    // points on the edges count as inside.
    Vector3 local = transform().InverseTransformPoint(screenPoint);
    Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
