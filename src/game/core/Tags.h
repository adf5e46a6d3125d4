#pragma once
// Object tags that several subsystems match by text.
namespace game
{

struct Tags
{
    // The cat's skin collider; poles and items recognise the cat by it.
    static constexpr const char* Player = "Player";
    static constexpr const char* Ground = "Ground";
};

}  // namespace game
