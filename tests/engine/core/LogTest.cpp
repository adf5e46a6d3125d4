// Log: levels, and the lines the log file receives.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace
{
using engine::Log;
using engine::LogLevel;

class LogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        Log::ClearHistory();
    }
    void TearDown() override
    {
        Log::CloseFile();
        Log::SetLevel(LogLevel::Info);
        Log::ClearHistory();
    }
};

TEST_F(LogTest, LinesBelowTheLevelAreDroppedEverywhere)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(Log::OpenFile(dir.File("tailhop.log")));
    Log::Debug("d-line");  // below the default level
    Log::Info("i-line");
    Log::SetLevel(LogLevel::Warning);
    Log::Info("i-dropped");
    Log::Warning("w-line");
    Log::Error("e-line");
    Log::CloseFile();
    EXPECT_EQ(Log::History(), (std::vector<std::string>{"i-line", "w-line", "e-line"}));
    EXPECT_EQ(testsupport::ReadBytes(dir.File("tailhop.log")),
              "[info] i-line\n[warning] w-line\n[error] e-line\n");
}

TEST_F(LogTest, TheFileIsAppendedToAcrossSessions)
{
    testsupport::TempDir dir;
    for (const char* line : {"first run", "second run"})
    {
        ASSERT_TRUE(Log::OpenFile(dir.File("tailhop.log")));
        Log::Info(line);
        Log::CloseFile();
    }
    EXPECT_EQ(testsupport::ReadBytes(dir.File("tailhop.log")),
              "[info] first run\n[info] second run\n");
    EXPECT_FALSE(Log::OpenFile(dir.File("missing/tailhop.log")));
    Log::Info("still recorded");
    EXPECT_TRUE(Log::Contains("still recorded"));
}

}  // namespace
