/*
 * Feeds scripted mouse, finger and key events to Input and checks what a game reading it once per
 * frame would see. Events sent between two frames are queued: a press and its release show up on
 * separate frames, so neither is lost. A left mouse press also appears as a touch and a finger
 * also appears as the mouse, and the tests make sure that such a copy is not copied back into a
 * second press or touch.
 */
#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/InputFixture.h"
#include "engine/input/ScriptedInput.h"

using namespace engine;

namespace
{

// Counts, over a few frames, how often each edge of one action was seen.
struct Edges
{
    int mouseDown = 0;
    int mouseUp = 0;
    int framesHeld = 0;
    int touchBegan = 0;
    int touchEnded = 0;
    // The most touches seen in any one frame, not a sum; above 1 it means that one action was
    // doubled.
    int maxTouches = 0;
};

class MouseTest : public InputFixture
{
protected:
    Edges Watch(int frames)
    {
        Edges e;
        for (int i = 0; i < frames; ++i)
        {
            // The frame runs before the reads, since scripted events show up in Input once a frame
            // has taken them in.
            Frames(1);
            e.mouseDown += Input::GetMouseButtonDown(0) ? 1 : 0;
            e.mouseUp += Input::GetMouseButtonUp(0) ? 1 : 0;
            e.framesHeld += Input::GetMouseButton(0) ? 1 : 0;
            e.maxTouches = std::max(e.maxTouches, Input::touchCount());
            for (int t = 0; t < Input::touchCount(); ++t)
            {
                e.touchBegan += Input::GetTouch(t).phase == TouchPhase::Began ? 1 : 0;
                e.touchEnded += Input::GetTouch(t).phase == TouchPhase::Ended ? 1 : 0;
            }
        }
        return e;
    }
};

TEST_F(MouseTest, ClickWithinOneFrameReadsAsOnePress)
{
    ScriptedInput::MouseDown({30, 40});
    ScriptedInput::MouseUp();
    const Edges e = Watch(5);
    EXPECT_EQ(e.mouseDown, 1);
    EXPECT_EQ(e.mouseUp, 1);
    // A touch has one phase per frame, so with a single touch Began and Ended fall on different
    // frames. That is why the click is watched for several frames.
    EXPECT_EQ(e.framesHeld, 1);
    // The mouse's own touch: one touch, begun once, ended once.
    EXPECT_EQ(e.maxTouches, 1);
    EXPECT_EQ(e.touchBegan, 1);
    EXPECT_EQ(e.touchEnded, 1);
    EXPECT_EQ(Input::mousePosition(), Vector3(30, 40, 0));
}

TEST_F(MouseTest, HeldButtonMovesItsTouch)
{
    ScriptedInput::MouseDown({30, 40});
    Frames(1);
    ScriptedInput::MouseMove({60, 40});
    Frames(1);
    // Stops the test if there is no touch, as the next lines read touch 0.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Movement since the previous frame: 60 - 30 = 30 across and none up.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(MouseTest, FingerActsAsTheMouseOnce)
{
    ScriptedInput::TouchDown({100, 100});
    ScriptedInput::TouchMove({120, 100});
    ScriptedInput::TouchUp();
    const Edges e = Watch(5);
    EXPECT_EQ(e.mouseDown, 1);
    EXPECT_EQ(e.mouseUp, 1);
    EXPECT_EQ(e.maxTouches, 1);  // the finger-made mouse makes no touch of its own
    EXPECT_EQ(e.touchBegan, 1);
    // The mouse stays where the finger was lifted.
    EXPECT_EQ(Input::mousePosition(), Vector3(120, 100, 0));
}

TEST_F(MouseTest, SwitchesTurnTheCopiesOff)
{
    Input::SetMouseSimulatesTouch(false);
    Input::SetSimulateMouseWithTouches(false);
    // The two devices press at different points, so the positions below tell which one made the
    // touch and which one moved the mouse.
    ScriptedInput::MouseDown({1, 1});
    ScriptedInput::TouchDown({2, 2});
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(2, 2));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(1, 1, 0));
}

TEST_F(MouseTest, OtherButtonsMakeNoTouch)
{
    // Button 1 reaches the mouse state but, unlike button 0, brings no touch with it.
    ScriptedInput::MouseDown({5, 5}, 1);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

class KeyTest : public InputFixture
{
};

TEST_F(KeyTest, KeyDownIsTrueForOneFrameOnly)
{
    ScriptedInput::KeyDown(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    Frames(1);
    // The key is still held here: the down edge has passed while GetKey stays true until the
    // release.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    ScriptedInput::KeyUp(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(KeyTest, PressWithinOneFrameIsSeenDownThenUp)
{
    ScriptedInput::KeyPress(KeyCode::Escape);
    ScriptedInput::KeyPress(KeyCode::Escape);  // a second press: a second "went down"
    int downs = 0;
    // GetKeyDown can count at most one press per frame, so two downs mean the presses were spread
    // over separate frames. Six frames leave room for both presses and both releases.
    for (int i = 0; i < 6; ++i)
    {
        Frames(1);
        downs += Input::GetKeyDown(KeyCode::Escape) ? 1 : 0;
    }
    EXPECT_EQ(downs, 2);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

}  // namespace
