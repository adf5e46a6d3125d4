#pragma once
// A component whose sprite an animation clip can swap (sprite tracks). The
// animator only passes the pointer along, so it needs no renderer headers.
#include <memory>

namespace engine
{

class Sprite;

class ISpriteAnimatable
{
public:
    virtual ~ISpriteAnimatable() = default;
    virtual std::shared_ptr<const Sprite> animSprite() const = 0;
    virtual void SetAnimSprite(std::shared_ptr<const Sprite> sprite) = 0;
};

}  // namespace engine
