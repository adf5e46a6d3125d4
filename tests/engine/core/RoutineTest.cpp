/*
 * Runs coroutines on a component through simulated frames and checks in which frame each wait
 * ends. StartCoroutine carries a Host routine to its first co_await; after that the fixture's
 * Frames(n) steps the engine, which resumes the routine once its wait is over. Routines report by
 * adding strings to log, often tagged with Time::frameCount(), or by raising counter, and the
 * tests compare those. The tags are absolute frame numbers, so a test that expects one must know
 * how many frames have already run.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace
{

class Host : public Component
{
public:
    std::vector<std::string> log;
    int counter = 0;
    bool flag = false;

    // "begin" is logged before the wait and "end@" after it, so a log of one entry means waiting
    // and two means finished.
    Routine Seconds(float s)
    {
        log.push_back("begin");
        co_await WaitForSeconds(s);
        log.push_back("end@" + std::to_string(Time::frameCount()));
    }
    Routine Realtime(float s)
    {
        co_await WaitForSecondsRealtime(s);
        log.push_back("end@" + std::to_string(Time::frameCount()));
    }
    // Counts after each wait, so starting it adds nothing and n frames later counter has grown by
    // n. This is a routine; the fixture's Frames(n) is what steps the engine.
    Routine Frames(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            co_await NextFrame();
            ++counter;
        }
    }
    Routine EndOfFrame()
    {
        co_await WaitForEndOfFrame();
        log.push_back("eof@" + std::to_string(Time::frameCount()));
    }
    Routine Until()
    {
        co_await WaitUntil([this] { return flag; });
        log.push_back("until@" + std::to_string(Time::frameCount()));
    }
    // Waits while flag is false, so it ends on the same change of flag as Until does.
    Routine While()
    {
        co_await WaitWhile([this] { return !flag; });
        log.push_back("while@" + std::to_string(Time::frameCount()));
    }
    Routine Inner()
    {
        log.push_back("inner-begin");
        co_await NextFrame();
        log.push_back("inner-end");
    }
    Routine Outer()
    {
        log.push_back("outer-begin");
        co_await Inner();
        log.push_back("outer-end@" + std::to_string(Time::frameCount()));
    }
    // Seconds logs its own "end@" when the inner wait is over; the separate "outer@" mark shows
    // when control is back in the outer routine.
    Routine NestedSeconds(float s)
    {
        co_await Seconds(s);
        log.push_back("outer@" + std::to_string(Time::frameCount()));
    }
    Routine NestedRealtime(float s)
    {
        co_await Realtime(s);
        log.push_back("outer@" + std::to_string(Time::frameCount()));
    }
    Routine NextThenLog()
    {
        co_await NextFrame();
        log.push_back("end@" + std::to_string(Time::frameCount()));
    }
    // Counts before each wait, unlike Frames, so the start alone already adds one.
    Routine Forever()
    {
        for (;;)
        {
            ++counter;
            co_await NextFrame();
        }
    }
    // Off by default so that LateUpdate adds no entries to the logs other tests compare as a
    // whole.
    bool logLate = false;
    void LateUpdate() override
    {
        if (logLate)
            log.push_back("late@" + std::to_string(Time::frameCount()));
    }
};

class RoutineTest : public testsupport::EngineFixture
{
protected:
    Host& MakeHost()
    {
        auto& go = GameObject::Create("host");
        return go.AddComponent<Host>();
    }
    // Compares whole entries, so looking for "end@1" does not match "end@19".
    static bool Has(const Host& h, const std::string& s)
    {
        return std::find(h.log.begin(), h.log.end(), s) != h.log.end();
    }
};

TEST_F(RoutineTest, StartRunsSynchronouslyToTheFirstWait)
{
    Host& h = MakeHost();
    h.StartCoroutine(h.Seconds(1.0f));
    EXPECT_EQ(h.log, (std::vector<std::string>{"begin"}));
}

struct SecondsCase
{
    float timeScale;
    float seconds;
    int framesRun;
    bool finished;
};

class WaitForSecondsTable : public RoutineTest, public ::testing::WithParamInterface<SecondsCase>
{
};

TEST_P(WaitForSecondsTable, GameTimeWaitFollowsTheTimeScale)
{
    const SecondsCase c = GetParam();
    Host& h = MakeHost();
    Time::SetTimeScale(c.timeScale);
    h.StartCoroutine(h.Seconds(c.seconds));
    Frames(c.framesRun);
    EXPECT_EQ(h.log.size() == 2, c.finished) << "scale " << c.timeScale << " after " << c.framesRun;
}

// At 60 frames a second, 0.5 s is 30 frames at scale 1 and 15 at scale 2. The cases check one
// frame to either side of 30, and 16, rather than the exact frame, where rounding could decide. At
// scale 0 even 600 frames do not end the wait.
INSTANTIATE_TEST_SUITE_P(Scales, WaitForSecondsTable,
                         ::testing::Values(SecondsCase{1.0f, 0.5f, 29, false},
                                           SecondsCase{1.0f, 0.5f, 31, true},
                                           SecondsCase{2.0f, 0.5f, 16, true},
                                           SecondsCase{0.0f, 0.5f, 600, false},
                                           SecondsCase{1.0f, 0.0f, 1, true}));

TEST_F(RoutineTest, ZeroSecondsStillWaitsForTheNextFrame)
{
    Host& h = MakeHost();
    h.StartCoroutine(h.Seconds(0.0f));
    EXPECT_EQ(h.log.size(), 1u);
}

TEST_F(RoutineTest, RealtimeWaitRunsAtTimeScaleZero)
{
    Host& h = MakeHost();
    Time::SetTimeScale(0.0f);
    h.StartCoroutine(h.Realtime(0.75f));
    // 0.75 s is 45 frames: still waiting after 44, finished after 46, with the exact frame left
    // out.
    Frames(44);
    EXPECT_TRUE(h.log.empty());
    Frames(2);
    EXPECT_EQ(h.log.size(), 1u);
}

TEST_F(RoutineTest, NextFrameCountsFramesAtAnyTimeScale)
{
    for (float scale : {1.0f, 0.0f})
    {
        // A new host for each scale starts with counter at 0; the previous pass's routine has
        // finished its three waits by then.
        Host& h = MakeHost();
        Time::SetTimeScale(scale);
        h.StartCoroutine(h.Frames(3));
        Frames(2);
        EXPECT_EQ(h.counter, 2) << scale;
        Frames(5);
        EXPECT_EQ(h.counter, 3) << scale;
    }
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame)
{
    Host& h = MakeHost();
    Frames(1);
    // Switched on after frame 1, so the log holds only entries from frame 2 and their order shows
    // LateUpdate running before the routine resumes.
    h.logLate = true;
    h.StartCoroutine(h.EndOfFrame());
    Frames(1);
    EXPECT_EQ(h.log, (std::vector<std::string>{"late@2", "eof@2"}));
}

TEST_F(RoutineTest, UntilAndWhileWatchTheirPredicateEachFrame)
{
    for (float scale : {1.0f, 0.0f})
    {
        // Puts the frame count back to the start, so the tags "until@4" and "while@4" hold for the
        // second scale too. References to the earlier pass's host must not be used after this.
        Engine::Instance().Reset();
        Host& h = MakeHost();
        Time::SetTimeScale(scale);
        h.StartCoroutine(h.Until());
        h.StartCoroutine(h.While());
        Frames(3);
        EXPECT_FALSE(Has(h, "until@3")) << scale;
        h.flag = true;
        Frames(1);
        EXPECT_TRUE(Has(h, "until@4")) << scale;
        EXPECT_TRUE(Has(h, "while@4")) << scale;
    }
}

TEST_F(RoutineTest, NestedRoutineRunsInsideAndHandsBack)
{
    Host& h = MakeHost();
    h.StartCoroutine(h.Outer());
    // The nested routine also runs straight to its first wait, within the same StartCoroutine
    // call.
    EXPECT_EQ(h.log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    h.log.clear();
    Frames(1);
    EXPECT_EQ(h.log[0], "inner-end");
    // The outer routine goes on in the frame the inner one ends; the return costs no extra frame.
    EXPECT_EQ(h.log[1], "outer-end@1");
}

// Every awaitable at time scale 1, 0.5 and 0: the frame it resumes in, or
// never (0) within two seconds. Game-time waits hold while time is stopped,
// real-time and frame waits do not, and a nested routine passes that on.
enum class Await
{
    Seconds,
    Realtime,
    NextFrame,
    EndOfFrame,
    NestedSeconds,
    NestedRealtime
};

struct AwaitCase
{
    Await await;
    float timeScale;
    int resumesAtFrame;
};

class AwaitTable : public RoutineTest, public ::testing::WithParamInterface<AwaitCase>
{
};

TEST_P(AwaitTable, ResumesInTheFrameItsClockReaches)
{
    const AwaitCase c = GetParam();
    Host& h = MakeHost();
    Time::SetTimeScale(c.timeScale);
    const float wait = 0.31f;  // 18.6 frames of 1/60 s
    switch (c.await)
    {
        case Await::Seconds:
            h.StartCoroutine(h.Seconds(wait));
            break;
        case Await::Realtime:
            h.StartCoroutine(h.Realtime(wait));
            break;
        case Await::NextFrame:
            h.StartCoroutine(h.NextThenLog());
            break;
        case Await::EndOfFrame:
            h.StartCoroutine(h.EndOfFrame());
            break;
        case Await::NestedSeconds:
            h.StartCoroutine(h.NestedSeconds(wait));
            break;
        case Await::NestedRealtime:
            h.StartCoroutine(h.NestedRealtime(wait));
            break;
    }
    const bool nested = c.await == Await::NestedSeconds || c.await == Await::NestedRealtime;
    // Nested cases look for the outer routine's mark, since the inner "end@" would not prove that
    // the outer one resumed.
    const std::string mark = nested ? "outer@" : c.await == Await::EndOfFrame ? "eof@" : "end@";
    int resumedAt = 0;
    // No frame has run before the loop, so its index equals Time::frameCount(). 120 frames are two
    // seconds, and resumedAt stays 0 if the mark never appears.
    for (int frame = 1; frame <= 120 && resumedAt == 0; ++frame)
    {
        Frames(1);
        if (Has(h, mark + std::to_string(frame)))
            resumedAt = frame;
    }
    EXPECT_EQ(resumedAt, c.resumesAtFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, AwaitTable,
    ::testing::Values(AwaitCase{Await::Seconds, 1.0f, 19}, AwaitCase{Await::Seconds, 0.5f, 38},
                      AwaitCase{Await::Seconds, 0.0f, 0}, AwaitCase{Await::Realtime, 1.0f, 19},
                      AwaitCase{Await::Realtime, 0.0f, 19}, AwaitCase{Await::NextFrame, 1.0f, 1},
                      AwaitCase{Await::NextFrame, 0.0f, 1}, AwaitCase{Await::EndOfFrame, 1.0f, 1},
                      AwaitCase{Await::EndOfFrame, 0.0f, 1},
                      AwaitCase{Await::NestedSeconds, 1.0f, 19},
                      AwaitCase{Await::NestedSeconds, 0.0f, 0},
                      AwaitCase{Await::NestedRealtime, 1.0f, 19},
                      AwaitCase{Await::NestedRealtime, 0.0f, 19}));

enum class StopBy
{
    Handle,
    All,
    Deactivation,
    Destruction
};

class StopTable : public RoutineTest, public ::testing::WithParamInterface<StopBy>
{
};

TEST_P(StopTable, StoppedRoutineNeverResumesAgain)
{
    Host& h = MakeHost();
    RoutineHandle handle = h.StartCoroutine(h.Forever());
    Frames(2);
    // One count at the start plus one for each of the two frames.
    EXPECT_EQ(h.counter, 3);
    switch (GetParam())
    {
        case StopBy::Handle:
            h.StopCoroutine(handle);
            break;
        case StopBy::All:
            h.StopAllCoroutines();
            break;
        case StopBy::Deactivation:
            h.gameObject().SetActive(false);
            break;
        case StopBy::Destruction:
            Destroy(h.gameObject());
            break;
    }
    // Read before the next frames run, while the host still exists in the destruction case too.
    const int before = h.counter;
    Frames(3);
    // A destroyed host is gone after those frames, so h may not be read; that case is checked only
    // through the engine's routine count below.
    if (GetParam() != StopBy::Destruction)
    {
        EXPECT_EQ(h.counter, before);
        if (GetParam() == StopBy::Deactivation)
        {
            h.gameObject().SetActive(true);
            Frames(2);
            EXPECT_EQ(h.counter, before);  // reactivating does not revive it
        }
    }
    // Zero after deactivation as well: the routine is dropped, not paused.
    EXPECT_EQ(Engine::Instance().activeRoutineCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, StopTable,
                         ::testing::Values(StopBy::Handle, StopBy::All, StopBy::Deactivation,
                                           StopBy::Destruction));

TEST_F(RoutineTest, StoppingOneRoutineLeavesTheOthers)
{
    Host& h = MakeHost();
    RoutineHandle a = h.StartCoroutine(h.Forever());
    h.StartCoroutine(h.Frames(10));
    h.StopCoroutine(a);
    Frames(3);
    EXPECT_EQ(h.counter, 1 + 3);  // Forever ran once at start; Frames counted three
}

}  // namespace
