#pragma once
// Starts a fade to a scene: a new "Fader" object covers the screen in `col`,
// loads `scene`, and uncovers it again at speed `damp`.
#include <string>

#include "engine/core/Math.h"

namespace game
{

class Fader;

class Initiate
{
public:
    static Fader& Fade(const std::string& scene, engine::Color col, float damp);
};

}  // namespace game
