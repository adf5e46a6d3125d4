#pragma once
// The developer test button for the achievements: test report 1 or 2, or
// (any other number) a fresh load of the list.
#include "engine/core/Component.h"

namespace game
{

class TestAchiScript : public engine::Component
{
public:
    int achiNum = 0;
    void OnClick();
};

}  // namespace game
