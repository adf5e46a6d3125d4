#pragma once
// Sits on each skin template: the skin's own special sign, copied when the
// skin is put on, which the spawner then places beside poles.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"

namespace game
{

class CatBody : public engine::Component
{
public:
    // The sign template; replaced by the skin's own copy when it is created.
    engine::Prefab specialSignTemplate;
    // Placed in the world and destroyed there by the spawner.
    engine::Handle<engine::GameObject> specialSign;

    void Awake() override;
};

}  // namespace game
