#pragma once
// Keeps a file up to date with the game's state while a window plays, one
// "path=value" line per value of the state dump, for tests that drive the window from outside (X
// mouse events): they wait on what the game has done (its panel, its frames, its own unscaled time)
// instead of on the wall clock, which a loaded machine's late frames leave behind. The file is
// always whole: each version is written beside it and renamed over it.
#include <string>

#include "engine/core/Engine.h"

namespace game
{

class StateFileWriter : public engine::EngineSystem
{
public:
    // Often enough for a test's waits, cheap enough for the frame.
    static constexpr int kEveryFrames = 3;

    explicit StateFileWriter(std::string path);
    void PostFrame() override;

private:
    std::string path_;
    std::string next_;
    int framesLeft_ = 0;
    bool warned_ = false;
};

}  // namespace game
