#pragma once
// The shop's big picture of the character picked now. Its animator swaps the
// picture halfway through a small pop ("SwitchSprite", which calls
// SwitchSprite) and dims it while the character is locked (bool
// "Unlocked"). A tap plays with an owned character, or shakes the buy
// button for a locked one.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine
{
class Animator;
class Image;
class Sprite;
}  // namespace engine

namespace game
{

class CharacterPreview : public engine::Component
{
public:
    static constexpr const char* UnlockedParameter = "Unlocked";
    static constexpr const char* SwitchSpriteTrigger = "SwitchSprite";

    engine::Handle<engine::Image> Image;
    // The picture to show when the running swap reaches its middle.
    std::shared_ptr<const engine::Sprite> next;
    engine::Event<> PlayIfUnlocked;
    engine::Event<> ShakeBuyButton;
    engine::Handle<engine::Animator> animator;

    void Awake() override;

    // A tap on the preview.
    void TryStartGame();
    void TriggerSpriteSwap();
    // Called by the "SwitchSprite" animation.
    void SwitchSprite();
    bool ShowsUnlocked() const;
    void SetUnlocked(bool unlocked);
};

}  // namespace game
