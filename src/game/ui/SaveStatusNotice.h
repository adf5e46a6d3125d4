#pragma once
// The main menu's line that tells the player their progress is not being
// saved (the save file can only be read, or is held by another process).
// It shows while the store cannot write and hides once the frame loop's
// retries reach the file.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class GameObject;
}

namespace game
{

class SaveStatusNotice : public engine::Component
{
public:
    static constexpr const char* ObjectName = "SaveStatusNotice";
    static constexpr const char* Term = "Menu/NotSaved";

    // The notice's label, hidden until needed, on `menuPanel`.
    static SaveStatusNotice& AddTo(engine::GameObject& menuPanel);

    engine::Handle<engine::GameObject> label;

    void LateUpdate() override;
};

}  // namespace game
