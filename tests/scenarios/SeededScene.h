#pragma once
// The game scene on a fresh data directory of its own, started with a seed
// of the test's choosing: Launch() starts it (again, as a restart would);
// TearDown removes the harness and the directory.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "game/scene/Harness.h"
#include "support/TempDir.h"

namespace scenetest
{

class SeededScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dataDir = testsupport::UniqueDir("scene-" + testsupport::CurrentTestName());
        ASSERT_FALSE(dataDir.empty());
    }
    void TearDown() override
    {
        harness.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
    void Launch(std::uint64_t seed)
    {
        harness.reset();
        game::HarnessOptions options;
        options.dataDir = dataDir;
        options.seed = seed;
        harness = std::make_unique<game::Harness>(options);
        ASSERT_TRUE(harness->ok());
    }

    std::string dataDir;
    std::unique_ptr<game::Harness> harness;
};

}  // namespace scenetest
