#pragma once
// A poster in the world that shows the character chosen in the skins shop
// (the picture on the shop's selected tile) each time it appears.
#include "engine/core/Component.h"

namespace engine
{
class SpriteRenderer;
}

namespace game
{

class EnebleProperPosterPic : public engine::Component
{
public:
    // On a house of a pool, which renews the picture with the poster.
    engine::SpriteRenderer* catPic = nullptr;  // own part

    void OnEnable() override;
};

}  // namespace game
