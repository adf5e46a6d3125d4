/*
 * Passes hand-made SDL events to Input and checks the state the game reads after the next frames.
 * SDL can report one action twice, as a finger and as a mouse, and marks the copy with a reserved
 * id; the tests send both in either order and expect a single press and a single touch. The rest
 * covers the change from SDL's coordinates to pixels counted from the bottom left, the keys, and
 * what happens to a touch when the window loses focus. Events take effect when a frame runs, so
 * each check follows a call to Frames.
 */
#include <SDL.h>

#include <algorithm>
#include <ostream>

#include "engine/input/Input.h"
#include "engine/input/InputFixture.h"
#include "engine/input/SdlInputSource.h"

using namespace engine;

namespace
{

// Coordinates are in window points from the top left, as SDL reports them. The default mouse id
// marks a real mouse; SDL_TOUCH_MOUSEID marks one that SDL made from a finger.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Here x and y are fractions of the window from 0 to 1, not points. The default touch id differs
// from SDL_MOUSE_TOUCHID, so the event counts as a real finger.
SDL_Event Finger(Uint32 type, float x, float y, SDL_TouchID touch = 7, SDL_FingerID finger = 3)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(bool down, SDL_Keycode sym, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    // SDL sets this to a value other than zero for key-downs that come from holding the key.
    e.key.repeat = repeat;
    return e;
}

class SdlInputTest : public InputFixture
{
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        // Finger fractions are scaled by this size: 0.5 across is 360 pixels.
        Input::SetDisplaySize(720, 1280);
    }
    void TearDown() override
    {
        Input::SetDisplaySize(0, 0);
        InputFixture::TearDown();
    }
    void Send(const SDL_Event& e) { Input::HandleSdlEvent(e); }
};

// Each real action arrives with SDL's own copy of it; either order.
struct DoubleCase
{
    const char* what;
    bool touchFirst;
    bool realIsTouch;
};

// GoogleTest finds this by argument type, which is why it sits in the same namespace as
// DoubleCase, and prints the name instead of the raw bytes.
void PrintTo(const DoubleCase& c, std::ostream* os)
{
    *os << c.what;
}

class SdlCopiesTest : public SdlInputTest, public ::testing::WithParamInterface<DoubleCase>
{
};

TEST_P(SdlCopiesTest, OneRealTapIsOnePressAndOneTouch)
{
    const DoubleCase c = GetParam();
    // The real event and SDL's copy, which SDL marks with its reserved ids.
    const SDL_Event touchDown =
        Finger(SDL_FINGERDOWN, 0.5f, 0.5f, c.realIsTouch ? 7 : SDL_MOUSE_TOUCHID);
    const SDL_Event touchUp =
        Finger(SDL_FINGERUP, 0.5f, 0.5f, c.realIsTouch ? 7 : SDL_MOUSE_TOUCHID);
    const Uint32 mouseId = c.realIsTouch ? SDL_TOUCH_MOUSEID : 0;
    // The middle of the 720 x 1280 window, the same point as the finger's (0.5, 0.5), so both
    // events describe one tap.
    const SDL_Event mouseDown = MouseButton(true, 360, 640, mouseId);
    const SDL_Event mouseUp = MouseButton(false, 360, 640, mouseId);
    // Both downs go out before either up, with the same device leading each time, and no frame
    // runs in between.
    Send(c.touchFirst ? touchDown : mouseDown);
    Send(c.touchFirst ? mouseDown : touchDown);
    Send(c.touchFirst ? touchUp : mouseUp);
    Send(c.touchFirst ? mouseUp : touchUp);

    int downs = 0, ups = 0, began = 0, most = 0;
    for (int i = 0; i < 5; ++i)
    {
        Frames(1);
        downs += Input::GetMouseButtonDown(0) ? 1 : 0;
        ups += Input::GetMouseButtonUp(0) ? 1 : 0;
        most = std::max(most, Input::touchCount());
        for (int t = 0; t < Input::touchCount(); ++t)
            began += Input::GetTouch(t).phase == TouchPhase::Began ? 1 : 0;
    }
    EXPECT_EQ(downs, 1) << c.what;
    EXPECT_EQ(ups, 1) << c.what;
    EXPECT_EQ(most, 1) << c.what;
    EXPECT_EQ(began, 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Policy, SdlCopiesTest,
                         ::testing::Values(DoubleCase{"finger, then SDL's mouse copy", true, true},
                                           DoubleCase{"SDL's mouse copy, then finger", false, true},
                                           DoubleCase{"mouse, then SDL's touch copy", false, false},
                                           DoubleCase{"SDL's touch copy, then mouse", true,
                                                      false}));

TEST_F(SdlInputTest, PositionsAreFlippedToPixelsFromTheBottomLeft)
{
    Send(Finger(SDL_FINGERDOWN, 0.5f, 0.25f));
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    // Half of 720 is 360. A quarter down from the top is three quarters up from the bottom: 0.75 x
    // 1280 = 960.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(360, 960));

    // Starts over within the test, so the finger still down from the first half does not reach the
    // second. Naming the base class skips the 720 x 1280 size, and the next line sets another.
    InputFixture::TearDown();
    InputFixture::SetUp();
    Input::SetDisplaySize(1440, 2560, 2.0f);  // a high-density window of 720 x 1280 points
    Send(MouseButton(true, 10, 0));
    Frames(1);
    // The mouse comes in points, so 10 across becomes 20 pixels. Row 0 is the top one of 2560 rows
    // counted from 0 at the bottom, hence 2559.
    EXPECT_EQ(Input::mousePosition(), Vector3(20, 2559, 0));  // the top row
}

TEST_F(SdlInputTest, BackKeyAndEscapeAreOneKeyAndRepeatsAreNotPresses)
{
    Send(Key(true, SDLK_AC_BACK));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Send(Key(true, SDLK_AC_BACK, 1));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Send(Key(false, SDLK_AC_BACK));
    Send(Key(true, SDLK_ESCAPE));
    // Release and new press are two changes of one key, so they take a frame each: the first shows
    // Escape going up, the second shows it going down again.
    Frames(2);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(SdlInputTest, FocusLossCancelsTheTouch)
{
    Send(Finger(SDL_FINGERDOWN, 0.1f, 0.1f));
    Frames(1);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(focus);
    Frames(1);
    // The touch is still listed on this frame, so a game that follows it gets to see how it ended.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST(SdlKeyMap, MapsTheKeysTheGameUses)
{
    EXPECT_EQ(SdlInputSource::MapKey(SDLK_ESCAPE), KeyCode::Escape);
    EXPECT_EQ(SdlInputSource::MapKey(SDLK_AC_BACK), KeyCode::Escape);
    EXPECT_EQ(SdlInputSource::MapKey(SDLK_F11), KeyCode::F11);
    EXPECT_EQ(SdlInputSource::MapKey(SDLK_q), KeyCode::Q);
    // A key the map does not know gives None.
    EXPECT_EQ(SdlInputSource::MapKey(SDLK_CAPSLOCK), KeyCode::None);
}

}  // namespace
