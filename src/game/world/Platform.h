#pragma once
// Marks a platform instance and the point under which its roadside sign goes.
// Platforms are pooled: Restore puts back what a warning and a collapse
// changed, so a platform handed out again looks and acts as a new one.
#include "engine/core/Component.h"

namespace engine
{
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace game
{

class Platform : public engine::Component
{
public:
    engine::GameObject* signContainer = nullptr;  // own part
    // Parts of this platform's own tree that its animations change.
    engine::BoxCollider2D* cap = nullptr;     // own part
    engine::SpriteRenderer* warn = nullptr;   // own part
    engine::SpriteRenderer* crack = nullptr;  // own part

    void Restore();
};

}  // namespace game
