#pragma once
// Marks a piece of a background layer. Only houses have behaviour; the
// kinds below let tools and tests tell the layers' pieces apart.
#include "engine/core/Component.h"

namespace game
{

class BackgroundElement : public engine::Component
{
};

class FarBackground : public BackgroundElement
{
};

class MiddleBackground : public BackgroundElement
{
};

class NearBackground : public BackgroundElement
{
};

class Fence : public BackgroundElement
{
};

}  // namespace game
