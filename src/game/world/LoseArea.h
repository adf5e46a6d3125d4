#pragma once
// The trigger below the view that turns a fall into a failed run. Only the
// cat's layer meets it (the physics layer matrix), so it never looks at what
// entered. It is a wide, flat box that keeps itself centred under the camera
// every frame: the view moves right after each landing and up and down with
// the vertical follow, and a cat falling anywhere under the view must reach it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game
{

class LoseArea : public engine::Component
{
public:
    // How far below the view's bottom edge the box's centre sits.
    static constexpr float DepthBelowView = 1.5f;
    // The box's width in view widths: a miss far to the right still falls into it.
    static constexpr float WidthInViews = 3.0f;

    static std::string FormatVector(engine::Vector3 v);
    static std::string FormatVector(engine::Vector2 v);
    // A platform object's name without "(Clone)": its template's name.
    static std::string TemplateName(const std::string& objectName);

    void LateUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void FollowView();
    // Through the game's analytics client (ServiceClients::analytics).
    static void SendPlayerFailed();
};

}  // namespace game
