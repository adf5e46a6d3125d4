#pragma once
// A snapshot of one layer's current state, as the animator reports it.
#include <cstdint>
#include <string>

namespace engine
{

struct AnimatorStateInfo
{
    std::uint32_t shortNameHash = 0;  // hash of "state"
    std::uint32_t fullPathHash = 0;   // hash of "Layer.state"
    const std::string* name = nullptr;
    // Passes played so far: 0.5 is half way through the first pass, 2.25 a
    // quarter into the third of a looping clip. Non-looping clips go past 1 too.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one pass at speed 1
    float speed = 1.0f;   // the state's own speed
    float speedMultiplier = 1.0f;
    bool loop = false;

    // True for the state's short name or its "Layer.state" path.
    bool IsName(const std::string& stateName) const;
};

}  // namespace engine
