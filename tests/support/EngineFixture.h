#pragma once
// Gives each test a fresh engine: no scenes, no routines, time at zero.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace testsupport
{

class EngineFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        engine::Engine::Instance().Reset();
        engine::Log::ClearHistory();
    }
    void TearDown() override { engine::Engine::Instance().Reset(); }

    // Runs `n` frames of 1/60 s.
    void Frames(int n, double dt = 1.0 / 60.0)
    {
        for (int i = 0; i < n; ++i) engine::Engine::Instance().Frame(dt);
    }
};

}  // namespace testsupport
