#pragma once
// The game's static state, put back to what a fresh process starts with. The
// harness calls it before it builds a game, so tests run in any order and
// repeated give the same results. Statics that refer to objects are Handles
// and need nothing here: they read null once the engine is reset.
namespace game
{

void ResetGameStatics();

}  // namespace game
