#pragma once
// One tile of the skins shop: the character's picture in a frame that says
// whether it is owned and whether it is the tile picked now. All tiles'
// toggles share one group, so one tile is on at a time; switching a tile on
// raises CharacterClicked for the shop.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "game/audio/CharacterSoundBank.h"

namespace engine
{
class GameObject;
class Image;
class Sprite;
class Toggle;
}  // namespace engine

namespace game
{

class CharacterSelect : public engine::Component
{
public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    SpritePtr UnlockedCharacterPreview;
    SpritePtr UnlockedSelectedTile;
    SpritePtr UnlockedDeselectedTile;
    SpritePtr LockedSelectedTile;
    SpritePtr LockedDeselectedTile;
    // The picture on the tile and the two frames, one visible at a time.
    // Handles, like the toggle: OnDisable runs as the tile is destroyed,
    // whatever went before it.
    engine::Handle<engine::Image> CharacterPreview;
    engine::Handle<engine::Image> SelectedTile;
    engine::Handle<engine::Image> DeselectedTile;
    // The padlock and the price, shown while the character is locked.
    engine::Handle<engine::GameObject> LockedMarks;
    bool Unlocked = false;
    // The character the cat wears; its name is the key in saved data and analytics.
    engine::Prefab Template;
    engine::Handle<engine::Toggle> toggle;
    int Price = 0;
    engine::Event<CharacterSelect&> CharacterClicked;

    const std::string& CharacterName() const { return Template.name(); }
    // The character's own jump sounds; null for the default ones.
    CharacterSoundBankPtr CharacterSounds() const;

    // The tile toggle's value change.
    void CharacterCliked(bool isOn);
    void ChangeSpriteToUnlocked();

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowFrames(bool isOn);
    int toggleListener_ = 0;
};

}  // namespace game
