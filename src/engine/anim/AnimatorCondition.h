#pragma once
// One test of a transition on an animator parameter.
#include <cstdint>
#include <string>

namespace engine
{

enum class AnimatorConditionMode
{
    If,       // bool is true / trigger is set
    IfNot,    // bool is false / trigger is not set
    Greater,  // int or float above the threshold
    Less,     // int or float below the threshold
    Equals,   // int equal to the threshold (floats: exactly equal)
    NotEqual,
};

struct AnimatorCondition
{
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    std::uint32_t parameterHash = 0;
    float threshold = 0.0f;
    // Where the parameter sits in the controller that found it. Controllers
    // only append parameters, so a found index holds for good.
    mutable const void* indexedIn = nullptr;
    mutable int parameterIndex = -1;
};

}  // namespace engine
