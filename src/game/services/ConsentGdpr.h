#pragma once
// The consent panel's component: asks once, at first start, whether the
// player agrees to the ad consent, stores the answer and starts the ads.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class GameObject;
}

namespace game
{

class ConsentGdpr : public engine::Component
{
public:
    engine::Handle<engine::GameObject> consentPopup;
    engine::Handle<engine::GameObject> adsControllerObject;

    void ConsentAgree() { Answer(1); }
    void ConsentDisagree() { Answer(0); }

private:
    void Answer(int obtained);
};

}  // namespace game
