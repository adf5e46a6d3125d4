#pragma once
// Declared ahead of its subsystem; filled in with it.
#include "engine/core/Component.h"

namespace game
{

class Parallax : public engine::Component
{
};

}  // namespace game
