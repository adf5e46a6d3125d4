#pragma once
// Where text sits in its rectangle (and how its lines align).
namespace engine
{

enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

}  // namespace engine
