// ENGINE_CHECK: a check that holds costs nothing and yields true; one that
// fails reaches the handler with its expression, file and line. Test
// executables stop at a failed check; a release game logs it and goes on.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Check.h"
#include "engine/core/Log.h"

namespace
{
using engine::CheckHandlers;
using engine::Log;

class CheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved_ = CheckHandlers::Current();
        Log::SetEcho(false);
        Log::ClearHistory();
    }
    void TearDown() override
    {
        CheckHandlers::Set(saved_);
        Log::ClearHistory();
    }
    engine::CheckHandler saved_ = nullptr;
};

// What the last failed check handed over, for the recording handler below.
struct Seen
{
    std::string expression;
    std::string file;
    int line = 0;
    int calls = 0;
};
Seen seen;

void Record(const char* expression, const char* file, int line)
{
    seen = {expression, file, line, seen.calls + 1};
}

TEST_F(CheckTest, AHoldingCheckYieldsTrueAndCallsNoHandler)
{
    seen = {};
    CheckHandlers::Set(&Record);
    int value = 3;
    EXPECT_TRUE(ENGINE_CHECK(value == 3));
    EXPECT_TRUE(ENGINE_CHECK(&value));
    EXPECT_EQ(seen.calls, 0);
}

TEST_F(CheckTest, AFailedCheckHandsItsExpressionFileAndLineToTheHandler)
{
    seen = {};
    CheckHandlers::Set(&Record);
    const int* missing = nullptr;
    const int line = __LINE__ + 1;
    const bool held = ENGINE_CHECK(missing);
    EXPECT_FALSE(held);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.expression, "missing");
    EXPECT_NE(seen.file.find("CheckTest.cpp"), std::string::npos) << seen.file;
    EXPECT_EQ(seen.line, line);
}

TEST_F(CheckTest, TheReleaseHandlerLogsOneErrorLineAndTheCallerGoesOn)
{
    CheckHandlers::Set(&CheckHandlers::LogOnly);
    const int* missing = nullptr;
    int reached = 0;
    if (ENGINE_CHECK(missing))
        reached = 1;
    else
        reached = 2;
    EXPECT_EQ(reached, 2);
    ASSERT_EQ(Log::Count("check failed: missing"), 1u);
    EXPECT_TRUE(Log::Contains("CheckTest.cpp:"));
}

TEST_F(CheckTest, ANullHandlerRestoresTheDefaultOfTheBuild)
{
    CheckHandlers::Set(&Record);
    CheckHandlers::Set(nullptr);
#ifdef NDEBUG
    EXPECT_EQ(CheckHandlers::Current(), &CheckHandlers::LogOnly);
#else
    EXPECT_EQ(CheckHandlers::Current(), &CheckHandlers::Abort);
#endif
}

using CheckDeathTest = CheckTest;

TEST_F(CheckDeathTest, TestExecutablesStopAtAFailedCheckNamingItsPlace)
{
    // The suite's own handler, installed for every test executable.
    EXPECT_EQ(saved_, &CheckHandlers::Abort);
    const int* missing = nullptr;
    EXPECT_DEATH(ENGINE_CHECK(missing), "CheckTest\\.cpp:[0-9]+: check failed: missing");
}

}  // namespace
