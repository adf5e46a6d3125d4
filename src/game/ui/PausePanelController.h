#pragma once
// The pause panel's answers: go on (the run resumes 0.75 s later in real
// time) or end the run.
#include "engine/core/Component.h"

namespace game
{

class PausePanelController : public engine::Component
{
public:
    void UnPause();
    void FinishGame();
};

}  // namespace game
