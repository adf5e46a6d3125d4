#pragma once
// A band-limited oscillator (polyBLEP for the edges of saw and square),
// advanced one sample at a time so its frequency can glide.
namespace game
{

enum class Waveform
{
    Sine,
    Triangle,
    Saw,
    Square
};

class Oscillator
{
public:
    Oscillator(Waveform wave, float sampleRate, float phase = 0.0f)
        : wave_(wave), rate_(sampleRate), phase_(phase)
    {
    }

    // One sample at `frequency` Hz, in [-1, 1]; then advances the phase.
    float Next(float frequency);
    float phase() const { return phase_; }
    void SetPhase(float phase) { phase_ = phase; }
    // Pulse width of the square wave, 0..1.
    void SetPulseWidth(float width) { width_ = width; }

private:
    Waveform wave_;
    float rate_;
    float phase_;
    float width_ = 0.5f;
    float triangleState_ = 0.0f;
};

}  // namespace game
