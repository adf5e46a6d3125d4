/*
 * Links the clips in a bank to the mixer groups they play through, and lists the filled slots by
 * name. InitilizeDictionary builds a map keyed by each clip's raw address, and GroupOf only reads
 * that map. The map doesn't follow later changes to the slots, so it has to be built again after
 * clips are replaced. NamedClips goes over the slots directly and needs no map.
 */
#include "game/audio/SoundBank.h"

#include <stdexcept>

#include "game/audio/AudioExtensions.h"

namespace game
{
namespace
{
// Track numbers start at one and are padded to two digits: i = 0 gives "Track01", i = 8 gives
// "Track09" and i = 9 gives "Track10".
std::string Track(int i)
{
    return (i < 9 ? "Track0" : "Track") + std::to_string(i + 1);
}

void RequireCount(const SoundBank::Clips& clips, int count, const char* what)
{
    if (static_cast<int>(clips.size()) < count)
        throw std::length_error(std::string("SoundBank: ") + what + " needs " +
                                std::to_string(count) + " clips, has " +
                                std::to_string(clips.size()));
}
}  // namespace

void SoundBank::InitilizeDictionary(const engine::AudioMixer& mixer)
{
    AudioClipToMixerGroup.clear();
    auto map = [&](const Clip& clip, const std::string& path)
    {
        // The path is looked up even when the slot is empty, so a group the mixer lacks is
        // reported whatever clips are loaded.
        engine::AudioMixerGroup* group = AudioExtensions::GetGroup(mixer, path);
        if (clip)
            AudioClipToMixerGroup[clip.get()] = group;
    };
    // These checks must come before the loops, because operator[] doesn't check its index. The map
    // is already cleared here, so a throw leaves it empty.
    RequireCount(Ambient.Continuous.Clip, kContinuousCount, "Ambient.Continuous.Clip");
    RequireCount(Pole.Piece.Clip, kPieceCount, "Pole.Piece.Clip");
    RequireCount(Ticks.Clip, kTickCount, "Ticks.Clip");
    for (int i = 0; i < kContinuousCount; ++i)
        map(Ambient.Continuous.Clip[i], "Ambient/Continous/" + Track(i));
    map(Ambient.Events.Motor, "Ambient/Events/Motor");
    map(Ambient.Events.Police, "Ambient/Events/Police");
    map(Ambient.Events.Workres, "Ambient/Events/Workers");
    for (int i = 0; i < kPieceCount; ++i) map(Pole.Piece.Clip[i], "Pole/Piece/" + Track(i));
    map(Pole.Fall, "Pole/Fall");
    map(Pole.FallSamePlatform, "Pole/Fail");
    map(PickUps.Diamond, "PickUp/Diamond");
    map(PickUps.Perfect, "PickUp/Perfect");
    map(PickUps.Magnet, "PickUp/Magnet");
    map(PickUps.TimeUp, "PickUp/TimeUp");
    map(PickUps.TimeDown, "PickUp/TimeDown");
    map(PickUps.AimLine, "PickUp/AimLine");
    map(FailCrash, "FailCrash");
    map(FailStinger, "FailStinger");
    for (int i = 0; i < kTickCount; ++i) map(Ticks.Clip[i], "Ticks");
    map(ButtonClick, "ButtonClick");
    map(DefaultJump.Up, "CharacterSounds/DefaultJump");
    map(DefaultJump.Down, "CharacterSounds/DefaultJump");
    map(BestScore, "BestScore");
    // These lists may have any length; an empty one maps nothing and its path isn't looked up.
    for (const Clip& clip : Ambient.Events.Bike.Clip) map(clip, "Events/Bike");
    for (const Clip& clip : Ambient.Events.Car.Clip) map(clip, "Events/Car");
    for (const Clip& clip : Ambient.Events.Dog.Clip) map(clip, "Events/Dog");
}

engine::AudioMixerGroup* SoundBank::GroupOf(const Clip& clip) const
{
    if (!clip)
        return nullptr;
    auto it = AudioClipToMixerGroup.find(clip.get());
    return it == AudioClipToMixerGroup.end() ? nullptr : it->second;
}

std::vector<std::pair<std::string, SoundBank::Clip>> SoundBank::NamedClips() const
{
    std::vector<std::pair<std::string, Clip>> out;
    auto add = [&](const std::string& name, const Clip& clip)
    {
        if (clip)
            out.emplace_back(name, clip);
    };
    auto addAll = [&](const std::string& name, const Clips& clips)
    {
        for (std::size_t i = 0; i < clips.size(); ++i)
            add(name + "." + std::to_string(i), clips[i]);
    };
    VisitSlots(*this, add, addAll);
    return out;
}

}  // namespace game
