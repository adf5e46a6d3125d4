#pragma once
// A house of the parallax row. On even jump counts a new house shows one of
// its optional extras (a light, a cat in the window, ...), chosen at random.
#include <vector>

#include "game/camera/BackgroundElement.h"

namespace game
{

class House : public BackgroundElement
{
public:
    // Optional child objects, inactive until chosen; a pool renews them with
    // the house.
    std::vector<engine::GameObject*> bodies;  // own part

    void Start() override;
    // For a copy handed out again by a pool: its extras hidden, and Start
    // choosing anew at the next start pass, as for a new copy.
    void Reuse();
};

}  // namespace game
