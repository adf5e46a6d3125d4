#pragma once
// The evening-town background: three stereo loops (wind with birds, a
// distant traffic hum, crickets) and the ambient events played over them
// (bikes, cars, dogs, a motor, a police siren, workers).
#include <cstdint>

#include "game/audio/SoundBank.h"
#include "game/audio/synth/SoundBuffer.h"

namespace game
{

class AmbienceSynth
{
public:
    // Length of each continuous loop, seconds.
    static constexpr float kLoopSeconds = 12.0f;

    explicit AmbienceSynth(int sampleRate) : rate_(sampleRate) {}

    void Fill(SoundBank& bank) const;
    // Continuous loop `index` (0 wind and birds, 1 traffic, 2 crickets).
    void FillLoop(SoundBank& bank, int index) const;
    void FillEvents(SoundBank& bank) const;

    SoundBank::Clip WindAndBirds() const;
    SoundBank::Clip TrafficHum() const;
    SoundBank::Clip Crickets() const;

    SoundBank::Clip Bike(int variant) const;
    SoundBank::Clip Car(int variant) const;
    SoundBank::Clip Dog(int variant) const;
    SoundBank::Clip Motor() const;
    SoundBank::Clip Police() const;
    SoundBank::Clip Workers() const;

private:
    // A vehicle going by: `engineHz` through a low-pass, tyre noise, the
    // pitch falling as it passes (Doppler) and the level peaking at `passAt`.
    SoundBuffer PassBy(float seconds, float passAt, float engineHz, float tyreLevel,
                       std::uint32_t seed) const;
    SoundBuffer Bark(float f0, float formantScale, std::uint32_t seed) const;

    int rate_;
};

}  // namespace game
