/*
 * Covers the view with a row of equal pieces and keeps it covered by recycling them. The
 * constructor measures one piece and copies it until the row reaches well past the view's right
 * edge; Scroll then shifts the whole row and moves at most one end piece to the opposite end. The
 * piece list must stay ordered from left to right, because its front and back are taken as the
 * row's two ends.
 */
#include "game/camera/StaticParallaxLayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/camera/CameraScript.h"
#include "game/camera/ParallaxPositions.h"

namespace game
{

using parallax::CameraX;
using parallax::X;

// Returns 0 when the piece has no child or no sprite to measure, which the constructor takes as a
// row that cannot be extended.
float StaticParallaxLayer::PieceWidth(const engine::GameObject& piece)
{
    const engine::Transform& t = piece.transform();
    if (t.childCount() == 0)
        return 0.0f;
    const auto* renderer = t.GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>();
    if (!renderer || !renderer->sprite())
        return 0.0f;
    // 0.999: consecutive pieces overlap by a thousandth, so no seam shows.
    return renderer->sprite()->worldSize().x * 0.999f * t.localScale().x;
}

StaticParallaxLayer::StaticParallaxLayer(engine::GameObject* parent, float scale_) : scale(scale_)
{
    if (!parent || parent->transform().childCount() == 0)
        return;
    // Collected before any copy is made, since the copies become children of the same parent.
    for (engine::Transform* child : parent->transform().children())
        objects.emplace_back(child->gameObject());
    width = PieceWidth(*objects[0].Get());
    // With a width of 0 the loop below would never advance and never end.
    if (width <= 0.0f)
        return;
    const float viewWidth = CameraScript::CameraSize::Width();
    const float camX = CameraX();
    objects[0]->transform().SetPosition(
        {camX - viewWidth * 0.5f, objects.back()->transform().position().y, 0.0f});
    // With width 10, a view 20 wide and the camera at 0, a single piece starts at -10 and copies
    // follow at 0, 10, 20, 30 and 40.
    while (X(objects.back().Get()) - width <= camX + viewWidth)
    {
        const engine::GameObject* before = objects.back().Get();
        engine::GameObject& copy = engine::Instantiate(*objects[0].Get(), &parent->transform());
        copy.transform().SetPosition({X(before) + width, before->transform().position().y, 0.0f});
        objects.emplace_back(copy);
    }
}

void StaticParallaxLayer::Scroll(engine::Vector3 deltaPosition)
{
    for (const engine::Handle<engine::GameObject>& piece : objects)
        piece->transform().Translate(deltaPosition * scale);
    // A purely vertical move counts as a move to the right.
    RotatePieces(deltaPosition.x < 0.0f ? -1.0f : 1.0f);
}

void StaticParallaxLayer::RotatePieces(float deltaSign)
{
    if (objects.empty())
        return;
    const float halfView = CameraScript::CameraSize::Width() * 0.5f;
    const float camX = CameraX();
    // Jumping by the whole row's length keeps the spacing even: of six pieces 10 wide from -30 to
    // 20, the front one lands at 30, right after the last.
    const float span = width * static_cast<float>(objects.size());
    engine::GameObject* moved = nullptr;
    if (deltaSign > 0.0f && X(objects.front().Get()) + width < camX - halfView)
        moved = objects.front().Get();
    else if (deltaSign < 0.0f && X(objects.back().Get()) - width > camX + halfView)
        moved = objects.back().Get();
    if (!moved)
        return;
    engine::Vector3 p = moved->transform().position();
    p.x += deltaSign > 0.0f ? span : -span;
    moved->transform().SetPosition(p);
    SortByX();
}

// Insertion sort: stable like std::stable_sort, without its buffer (one
// allocation per call), and the strip is short and all but sorted.
void StaticParallaxLayer::SortByX()
{
    for (std::size_t i = 1; i < objects.size(); ++i)
    {
        // Copied out, because the shifting below overwrites this slot.
        const engine::Handle<engine::GameObject> piece = objects[i];
        std::size_t j = i;
        for (; j > 0 && X(piece.Get()) < X(objects[j - 1].Get()); --j) objects[j] = objects[j - 1];
        objects[j] = piece;
    }
}

}  // namespace game
