/*
 * Queues scripted touch events, runs frames, and checks what Input reports after each one: touch
 * count, phase, position, delta, finger id and the state of mouse button 0. Events take effect
 * only when a frame runs, so the order is queue, run, read. The first two tests are tables of Step
 * rows that Run plays in sequence, each row starting from the state the row before it left. The
 * others drive the script and the frames by hand.
 */
#include <functional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputFixture.h"
#include "engine/input/ScriptedInput.h"

using namespace engine;

namespace
{

struct Step
{
    const char* what;
    std::function<void()> script;  // queued before the frame
    int count;                     // touches read in that frame
    TouchPhase phase;              // of touch 0, when count > 0
    Vector2 position;
    Vector2 delta;
};

class TouchTest : public InputFixture
{
protected:
    void Run(const std::vector<Step>& steps)
    {
        for (const Step& s : steps)
        {
            // An empty function tests false, so a row with nullptr runs an idle frame with no new
            // events.
            if (s.script)
                s.script();
            Frames(1);
            // A failed ASSERT returns from Run only, not from the calling test. That is enough
            // while Run is the whole body of its callers.
            ASSERT_EQ(Input::touchCount(), s.count) << s.what;
            // Without a touch there is nothing to read, so the last three columns of such rows are
            // never looked at.
            if (s.count == 0)
                continue;
            const Touch t = Input::GetTouch(0);
            EXPECT_EQ(t.phase, s.phase) << s.what;
            EXPECT_EQ(t.position, s.position) << s.what;
            EXPECT_EQ(t.deltaPosition, s.delta) << s.what;
            EXPECT_EQ(t.fingerId, 0) << s.what;
        }
    }
};

TEST_F(TouchTest, ScriptedSequenceReadsBackPhaseByPhase)
{
    Run({
        {"nothing yet", nullptr, 0, {}, {}, {}},
        {"down",
         [] {
             ScriptedInput::TouchDown({100, 200});
         },
         1,
         TouchPhase::Began,
         {100, 200},
         {}},
        {"held", nullptr, 1, TouchPhase::Stationary, {100, 200}, {}},
        {"move",
         [] {
             // The delta is measured from the previous frame: (110, 190) - (100, 200) = (10, -10).
             ScriptedInput::TouchMove({110, 190});
         },
         1,
         TouchPhase::Moved,
         {110, 190},
         {10, -10}},
        {"two moves add up",
         []
         {
             // Two moves in one frame give one delta, from where the last frame ended: (125, 200)
             // - (110, 190) = (15, 10).
             ScriptedInput::TouchMove({120, 190});
             ScriptedInput::TouchMove({125, 200});
         },
         1,
         TouchPhase::Moved,
         {125, 200},
         {15, 10}},
        {"move to the same place",
         [] {
             // The phase follows the net movement, not the presence of an event, so this reads as
             // Stationary.
             ScriptedInput::TouchMove({125, 200});
         },
         1,
         TouchPhase::Stationary,
         {125, 200},
         {}},
        {"up", [] { ScriptedInput::TouchUp(); }, 1, TouchPhase::Ended, {125, 200}, {}},
        {"gone", nullptr, 0, {}, {}, {}},
    });
}

TEST_F(TouchTest, TapWithinOneFrameStillShowsBeganThenEnded)
{
    Run({
        {"down and up queued together",
         []
         {
             ScriptedInput::TouchDown({5, 6});
             // A touch shows one phase per frame. Reporting the lift at once would hide Began from
             // code that polls.
             ScriptedInput::TouchUp();
         },
         1,
         TouchPhase::Began,
         {5, 6},
         {}},
        {"the lift waited a frame", nullptr, 1, TouchPhase::Ended, {5, 6}, {}},
        {"gone", nullptr, 0, {}, {}, {}},
    });
}

TEST_F(TouchTest, SecondPressQueuedBehindADeferredLiftWaitsItsTurn)
{
    // Down, up, down again in one frame: the second press must not merge into
    // the first or overtake the lift.
    ScriptedInput::TouchDown({1, 1});
    ScriptedInput::TouchUp();
    ScriptedInput::TouchDown({50, 50});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(1, 1));
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The lift took the second frame alone, so the press at (50, 50) becomes a new touch in the
    // third.
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 50));
}

TEST_F(TouchTest, CancelMarksEveryTouchAndReleasesTheMouse)
{
    ScriptedInput::TouchDown({10, 10}, 0);
    ScriptedInput::TouchDown({20, 20}, 1);
    Frames(1);
    ASSERT_TRUE(Input::GetMouseButton(0));
    // The cancel is queued ahead of the move, so finger 0 must still report (10, 10).
    ScriptedInput::CancelAll();
    ScriptedInput::TouchMove({30, 30}, 0);  // late events of a canceled finger are ignored
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The canceled touch also gives the normal release edge, in the same frame in which the button
    // stops being held.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchTest, FingerIdsAreTheLowestFreeNumbers)
{
    ScriptedInput::TouchDown({10, 10}, 0);
    ScriptedInput::TouchDown({20, 20}, 1);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    ScriptedInput::TouchUp(0);
    // The first frame reports Ended, the second drops the touch. Only then is id 0 tested for
    // reuse.
    Frames(2);
    // The script's finger number 2 is just a key for later events; the reported id is chosen
    // separately and comes out as 0.
    ScriptedInput::TouchDown({30, 30}, 2);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);  // the older touch comes first
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the new one reuses the freed id
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(30, 30));
}

TEST_F(TouchTest, WithoutMultiTouchOnlyTheFirstFingerCounts)
{
    Input::SetMultiTouchEnabled(false);
    ScriptedInput::TouchDown({10, 10}, 0);
    ScriptedInput::TouchDown({500, 500}, 1);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10));

    // The second finger stays ignored after the first lifts...
    ScriptedInput::TouchUp(0);
    ScriptedInput::TouchMove({510, 510}, 1);
    Frames(2);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));

    // ...until it lifts too; then a new finger counts again.
    ScriptedInput::TouchUp(1);
    // The ignored finger never became a touch, so its lift needs no frame of its own and the new
    // press counts in this same frame.
    ScriptedInput::TouchDown({40, 40}, 1);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(40, 40));
}

TEST_F(TouchTest, GetTouchOutOfRangeGivesNoTouch)
{
    Frames(1);
    // No touch exists here, so index 3 is past the end. Callers can tell the result by its finger
    // id of -1.
    const Touch t = Input::GetTouch(3);
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_EQ(t.phase, TouchPhase::Canceled);
}

}  // namespace
