/*
 * Keeps a shop tile's look in step with its toggle and its Unlocked flag. OnEnable subscribes to
 * the toggle and sets up the pictures, CharacterCliked follows each value change, and OnDisable
 * unsubscribes.
 */
#include "game/meta/CharacterSelect.h"

#include "engine/audio/AudioSystem.h"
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
    if (!toggle)
        toggle = GetComponentInChildren<engine::Toggle>(true);
    // An id of 0 means not subscribed, which prevents a second listener. The lambda holds this, so
    // OnDisable has to remove it before the tile goes away.
    if (toggle && !toggleListener_)
        toggleListener_ =
            toggle->onValueChanged().AddListener([this](bool on) { CharacterCliked(on); });
    ShowFrames(toggle && toggle->isOn());
    if (SelectedTile)
        SelectedTile->SetSprite(Unlocked ? UnlockedSelectedTile : LockedSelectedTile);
    if (DeselectedTile)
        DeselectedTile->SetSprite(Unlocked ? UnlockedDeselectedTile : LockedDeselectedTile);
    if (CharacterPreview)
        CharacterPreview->SetSprite(UnlockedCharacterPreview);
    if (LockedMarks)
        LockedMarks->SetActive(!Unlocked);
}

void CharacterSelect::OnDisable()
{
    if (toggle && toggleListener_)
        toggle->onValueChanged().RemoveListener(toggleListener_);
    toggleListener_ = 0;
}

// Runs for switching off too: the tile losing the selection only changes its frames, and the one
// gaining it also raises the event.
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

// Swaps the frames through their alpha, so both objects stay active.
void CharacterSelect::ShowFrames(bool isOn)
{
    if (SelectedTile)
        SelectedTile->SetColor({1.0f, 1.0f, 1.0f, isOn ? 1.0f : 0.0f});
    if (DeselectedTile)
        DeselectedTile->SetAlpha(isOn ? 0.0f : 1.0f);
}

// Changes the pictures but not Unlocked. OnEnable chooses by that flag, so the caller must set it
// as well for the new look to outlast the next enabling.
void CharacterSelect::ChangeSpriteToUnlocked()
{
    if (SelectedTile)
        SelectedTile->SetSprite(UnlockedSelectedTile);
    if (DeselectedTile)
        DeselectedTile->SetSprite(UnlockedDeselectedTile);
    if (CharacterPreview)
        CharacterPreview->SetSprite(UnlockedCharacterPreview);
    if (LockedMarks)
        LockedMarks->SetActive(false);
}

}  // namespace game
