// The two input implementations read through the engine's real input path.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/gameplay/MouseController.h"
#include "game/gameplay/TouchController.h"
#include "support/EngineFixture.h"

namespace
{
using engine::ScriptedInput;
using engine::Vector2;
using engine::Vector3;

// Checks that the touch and mouse controllers turn engine input into the same two answers: whether
// the player is aiming, and at which screen point. Each test queues events on ScriptedInput, runs
// a frame so that they reach engine::Input, and then reads a controller. Both input classes keep
// static state, so it is reset before and after each test, while the engine fixture is up.
class Controllers : public testsupport::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::Input::Reset();
        ScriptedInput::Reset();
    }
    void TearDown() override
    {
        engine::Input::Reset();
        ScriptedInput::Reset();
        EngineFixture::TearDown();
    }
    game::TouchController touch;
    game::MouseController mouse;
};

TEST_F(Controllers, NoTouchReadsUntouchedAtTheOrigin)
{
    Frames(1);
    EXPECT_FALSE(touch.IsScreenTouched());
    EXPECT_EQ(touch.GetTouchPosition(), Vector3{});
    EXPECT_FALSE(mouse.IsScreenTouched());
}

TEST_F(Controllers, LiftedFingerIsUntouchedAtOnceButKeepsItsPosition)
{
    ScriptedInput::TouchDown({100, 200});
    Frames(1);
    EXPECT_TRUE(touch.IsScreenTouched());
    ScriptedInput::TouchMove({120, 210});
    Frames(1);
    EXPECT_TRUE(touch.IsScreenTouched());
    // The up event carries no position, so the last moved point (120, 210) has to survive the
    // lift.
    ScriptedInput::TouchUp();
    Frames(1);
    EXPECT_FALSE(touch.IsScreenTouched());
    EXPECT_EQ(touch.GetTouchPosition(), (Vector3{120, 210, 0}));
}

TEST_F(Controllers, CanceledTouchCountsAsNotTouched)
{
    ScriptedInput::TouchDown({100, 200});
    Frames(1);
    ScriptedInput::CancelAll();
    Frames(1);
    EXPECT_FALSE(touch.IsScreenTouched());
}

TEST_F(Controllers, OnlyTheFirstFingerCounts)
{
    engine::Input::SetMultiTouchEnabled(true);
    ScriptedInput::TouchDown({100, 200}, 0);
    Frames(1);
    ScriptedInput::TouchDown({500, 900}, 1);
    Frames(1);
    EXPECT_EQ(touch.GetTouchPosition(), (Vector3{100, 200, 0}));
    // Lifting finger 1 must not end the touch, because finger 0 is still down.
    ScriptedInput::TouchUp(1);
    Frames(1);
    EXPECT_TRUE(touch.IsScreenTouched());
}

TEST_F(Controllers, MouseAimsWhileThePrimaryButtonIsHeld)
{
    ScriptedInput::MouseDown({300, 400}, 0);
    Frames(1);
    EXPECT_TRUE(mouse.IsScreenTouched());
    EXPECT_EQ(mouse.GetTouchPosition(), (Vector3{300, 400, 0}));
    ScriptedInput::MouseUp(0);
    Frames(1);
    EXPECT_FALSE(mouse.IsScreenTouched());
    // The point is the same as in the press above and only the button index differs, so the index
    // alone decides that this is no aim.
    ScriptedInput::MouseDown({300, 400}, 1);
    Frames(1);
    EXPECT_FALSE(mouse.IsScreenTouched());
}

}  // namespace
