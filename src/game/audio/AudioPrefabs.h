#pragma once
// The game scene's sound: the sound bank, made in stages (one slice of the
// background load each), and the mixer controller on the main camera.
namespace game
{

struct SceneRefs;

// How many stages the sound bank takes to make.
int SoundBankStageCount();
// Makes stage `stage` of the bank (nothing when it is already made: a
// reloaded scene reuses the bank of the first load).
void BuildSoundBankStage(SceneRefs& refs, int stage);
// Drops the bank kept for the process: the next scene makes or reads it anew.
void ForgetSoundBank();
// Needs refs.mainCamera. Finishes the bank if stages are left.
void BuildAudio(SceneRefs& refs);

}  // namespace game
