#pragma once
// A strip of equal pieces laid edge to edge that follows a fraction of the
// camera's movement; the piece that drops off one side of the view moves to
// the other side, at most one per frame. Pieces are never created after the
// strip is built.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace game
{

class StaticParallaxLayer
{
public:
    // Lays the parent's children out from the view's left edge; the first
    // child's first child carries the sprite that sets the piece width.
    StaticParallaxLayer(engine::GameObject* parent, float scale);

    void Scroll(engine::Vector3 deltaPosition);

    const std::vector<engine::Handle<engine::GameObject>>& Objects() const { return objects; }
    float Width() const { return width; }
    float Scale() const { return scale; }

private:
    static float PieceWidth(const engine::GameObject& piece);
    void RotatePieces(float deltaSign);
    void SortByX();

    std::vector<engine::Handle<engine::GameObject>> objects;
    float width = 0.0f;
    float scale = 0.0f;
};

}  // namespace game
