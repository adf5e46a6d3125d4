/*
 * Ties one character's tile to its toggle: enabling subscribes and dresses the tile for its lock
 * state, and each toggle change then swaps the frames. Switching on also raises CharacterClicked
 * with this tile, while switching off is silent.
 */
#include "game/meta/CharacterSelect.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/audio/CharacterVoices.h"
#include "game/gameplay/CatSkins.h"
#include "game/tutorial/TutorialShaderScript.h"

namespace game
{

CharacterSoundBankPtr CharacterSelect::CharacterSounds() const
{
    // Made on first use and kept: building all 42 voices at start would slow the load.
    return CharacterVoices::Get(CatSkins::SkinNumber(CharacterName()),
                                engine::AudioSystem::Instance().sampleRate());
}

void CharacterSelect::OnEnable()
{
    if (!ENGINE_CHECK(toggle) || !ENGINE_CHECK(SelectedTile) || !ENGINE_CHECK(DeselectedTile) ||
        !ENGINE_CHECK(CharacterPreview) || !ENGINE_CHECK(LockedMarks))
        return;
    // Zero means not subscribed; the test keeps a second OnEnable from adding a listener that
    // would raise each click twice.
    if (!toggleListener_)
        toggleListener_ =
            toggle->onValueChanged().AddListener([this](bool on) { CharacterCliked(on); });
    // The toggle may have changed while the tile was disabled, so the frames are read from it
    // directly, without raising CharacterClicked.
    ShowFrames(toggle->isOn());
    SelectedTile->SetSprite(Unlocked ? UnlockedSelectedTile : LockedSelectedTile);
    DeselectedTile->SetSprite(Unlocked ? UnlockedDeselectedTile : LockedDeselectedTile);
    CharacterPreview->SetSprite(UnlockedCharacterPreview);
    LockedMarks->SetActive(!Unlocked);
}

void CharacterSelect::OnDisable()
{
    // Also as the scene ends, the toggle maybe destroyed first.
    if (toggle && toggleListener_)
        toggle->onValueChanged().RemoveListener(toggleListener_);
    // Resetting to zero lets the next OnEnable subscribe again.
    toggleListener_ = 0;
}

void CharacterSelect::CharacterCliked(bool isOn)
{
    using State = TutorialShaderScript::TUTORIAL_STATE;
    if (auto* spotlight = TutorialShaderScript::tutorialShaderScriptStatic.Get();
        spotlight && spotlight->state == State::PREVIEW)
    {
        engine::Log::Error("dismiss!");
        TutorialShaderScript::valEnlarge = 0.0f;
        spotlight->state = State::DISMISS_BY_FADE;
    }
    ShowFrames(isOn);
    if (isOn)
        CharacterClicked.Invoke(*this);
}

// Frames are hidden through alpha, so both objects stay active and exactly one shows.
void CharacterSelect::ShowFrames(bool isOn)
{
    if (ENGINE_CHECK(SelectedTile))
        SelectedTile->SetColor({1.0f, 1.0f, 1.0f, isOn ? 1.0f : 0.0f});
    if (ENGINE_CHECK(DeselectedTile))
        DeselectedTile->SetAlpha(isOn ? 0.0f : 1.0f);
}

// Changes only the look. The Unlocked field is not set here, so the caller must set it too, or the
// next OnEnable brings the locked tiles and marks back.
void CharacterSelect::ChangeSpriteToUnlocked()
{
    if (!ENGINE_CHECK(SelectedTile) || !ENGINE_CHECK(DeselectedTile) ||
        !ENGINE_CHECK(CharacterPreview) || !ENGINE_CHECK(LockedMarks))
        return;
    SelectedTile->SetSprite(UnlockedSelectedTile);
    DeselectedTile->SetSprite(UnlockedDeselectedTile);
    CharacterPreview->SetSprite(UnlockedCharacterPreview);
    LockedMarks->SetActive(false);
}

}  // namespace game
