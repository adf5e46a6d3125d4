/*
 * Builds the mixer by walking a table of group paths and levels. Each call to Create returns a new
 * mixer, so volumes changed on one do not carry over to the next.
 */
#include "game/audio/GameMixer.h"

namespace game
{
namespace
{
struct GroupSetting
{
    // Slashes separate the levels of the hierarchy. Paths are the names groups are found by, so
    // the spelling matters, "Continous" included; a rename has to be matched wherever the path is
    // used.
    const char* path;
    // The group's own level, between 0.33 and 1.0 in this table, unlike the master volume, which
    // MainMixerController sets in decibels.
    float volume;
};

// Parents first, so a parent's balance is set before its children exist.
const GroupSetting kGroups[] = {
    {"Ambient", 0.55f},
    {"Ambient/Continous", 0.8f},
    {"Ambient/Continous/Track01", 0.9f},
    {"Ambient/Continous/Track02", 0.8f},
    {"Ambient/Continous/Track03", 0.6f},
    {"Ambient/Events", 0.6f},
    {"Ambient/Events/Motor", 0.8f},
    {"Ambient/Events/Police", 0.5f},
    {"Ambient/Events/Workers", 0.7f},
    {"Events", 0.33f},
    {"Events/Bike", 0.9f},
    {"Events/Car", 0.9f},
    {"Events/Dog", 0.7f},
    {"Pole", 0.8f},
    {"Pole/Piece", 1.0f},
    {"Pole/Piece/Track01", 1.0f},
    {"Pole/Piece/Track02", 1.0f},
    {"Pole/Piece/Track03", 1.0f},
    {"Pole/Piece/Track04", 1.0f},
    {"Pole/Piece/Track05", 1.0f},
    {"Pole/Piece/Track06", 1.0f},
    {"Pole/Fall", 0.9f},
    {"Pole/Fail", 0.8f},
    {"PickUp", 0.8f},
    {"PickUp/Diamond", 0.9f},
    {"PickUp/Perfect", 1.0f},
    {"PickUp/Magnet", 0.9f},
    {"PickUp/TimeUp", 0.9f},
    {"PickUp/TimeDown", 0.9f},
    {"PickUp/AimLine", 0.9f},
    {"FailCrash", 0.8f},
    {"FailStinger", 0.7f},
    {"Ticks", 0.7f},
    {"ButtonClick", 0.7f},
    {"CharacterSounds", 0.75f},
    {"CharacterSounds/DefaultJump", 1.0f},
    {"CharacterSounds/CharacterJump", 1.0f},
    {"CharacterSounds/Additional", 1.0f},
    {"BestScore", 0.8f},
};
}  // namespace

engine::AudioMixerPtr GameMixer::Create()
{
    auto mixer = std::make_shared<engine::AudioMixer>("MainMixer");
    for (const GroupSetting& g : kGroups) mixer->AddGroup(g.path)->SetVolume(g.volume);
    return mixer;
}

}  // namespace game
