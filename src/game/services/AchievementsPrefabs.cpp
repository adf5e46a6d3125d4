#include "game/services/AchievementsPrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scene/SceneWiring.h"
#include "game/services/PurrflyAchievementsScript.h"
#include "game/services/UnlockedAchiCountLabel.h"
#include "game/ui/UiKit.h"

namespace game
{
namespace
{
engine::Text* BuildCounter(engine::GameObject& mainMenu)
{
    engine::Transform* button = mainMenu.transform().Find("AchievementsButton");
    if (!WIRING_NEED(button))
        return nullptr;
    // A small dark tag hanging under the trophy, as on the diamond counter.
    engine::Image& tag =
        UiKit::Sprite(button->gameObject(), "AchiCountTag", "diamond_counter_background");
    tag.SetRaycastTarget(false);
    UiKit::Place(tag.gameObject(), {0.5f, 0.0f}, {0.0f, -12.0f}, {92.0f, 36.0f});
    engine::Text& text =
        UiKit::Label(tag.gameObject(), "AchiCountText", "0/27", 22, engine::Color::white());
    UiKit::Fill(text.gameObject());
    text.gameObject().AddComponent<UnlockedAchiCountLabel>();
    return &text;
}
}  // namespace

void BuildAchievements(engine::GameObject& mainMenu)
{
    engine::Text* counter = BuildCounter(mainMenu);
    engine::GameObject& object = engine::GameObject::Create("AchievementsScript");
    auto& achievements = object.AddComponent<PurrflyAchievementsScript>();
    // The scene reference; a copy brought by a reloaded scene hands it on.
    achievements.unlockedAchiCountText = counter;
    // A copy awoke above: it hands the label on and destroys itself.
    if (PurrflyAchievementsScript* live = PurrflyAchievementsScript::Instance(); live && counter)
        live->SetCounterLabel(counter);
}

}  // namespace game
