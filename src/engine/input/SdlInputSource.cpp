/*
 * Converts one SDL event at a time into an InputEvent with bottom-left pixel positions, or rejects
 * it. Translate handles focus loss itself and offers everything else to the mouse, finger and key
 * translators in turn; each accepts only its own event types. The display size is the only state
 * kept, and it must match the current drawable for positions to come out right.
 */
#include "engine/input/SdlInputSource.h"

#include "engine/render/Screen.h"

namespace engine
{

void SdlInputSource::SetDisplaySize(int pixelWidth, int pixelHeight, float pixelsPerPoint)
{
    width_ = pixelWidth;
    height_ = pixelHeight;
    // A zero or negative scale falls back to 1, so positions do not collapse onto one edge or
    // flip.
    pixelsPerPoint_ = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
}

// Both dimensions must be positive for the stored size to count; otherwise the screen is asked
// anew on each call.
Vector2 SdlInputSource::displaySize() const
{
    if (width_ > 0 && height_ > 0)
        return {static_cast<float>(width_), static_cast<float>(height_)};
    return Screen::size();
}

// Window points, y down, to the pixel row counted from the bottom.
Vector2 SdlInputSource::FromWindow(float x, float y) const
{
    const Vector2 size = displaySize();
    // Rows run from 0 to height - 1, hence the extra 1. With a height of 1000 and 2 pixels per
    // point, y = 0 gives row 999 and y = 499 gives row 1.
    return {x * pixelsPerPoint_, size.y - 1.0f - y * pixelsPerPoint_};
}

// SDL gives finger positions as fractions of the window, y down.
Vector2 SdlInputSource::FromNormalized(float x, float y) const
{
    const Vector2 size = displaySize();
    // Fractions already span the whole display, so pixelsPerPoint_ plays no part. With a height of
    // 1000, y = 0.25 gives 750.
    return {x * size.x, (1.0f - y) * size.y};
}

bool SdlInputSource::Translate(const SDL_Event& event, InputEvent& out) const
{
    // Starting from defaults keeps an earlier event's finger, button or key from leaking into this
    // one. On a false return the contents of out mean nothing, as some fields may already have
    // been filled in.
    out = InputEvent{};
    if (event.type == SDL_WINDOWEVENT)
    {
        // Of the window events only focus loss is passed on. Releases that happen while another
        // window has the focus may never arrive, so everything held is let go here.
        out.kind = InputEvent::Kind::CancelAll;
        return event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    }
    return TranslateMouse(event, out) || TranslateFinger(event, out) || TranslateKey(event, out);
}

bool SdlInputSource::TranslateMouse(const SDL_Event& event, InputEvent& out) const
{
    switch (event.type)
    {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                return false;
            out.kind = InputEvent::Kind::MouseMove;
            out.position =
                FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID)
                return false;
            out.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown
                                                         : InputEvent::Kind::MouseUp;
            out.position =
                FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            // SDL numbers left, middle, right from 1; we use left 0, right 1, middle 2.
            switch (event.button.button)
            {
                case SDL_BUTTON_LEFT:
                    out.button = 0;
                    break;
                case SDL_BUTTON_RIGHT:
                    out.button = 1;
                    break;
                case SDL_BUTTON_MIDDLE:
                    out.button = 2;
                    break;
                default:
                    // Extra buttons, such as the side buttons of a mouse, are dropped here.
                    return false;
            }
            return true;
        default:
            return false;
    }
}

bool SdlInputSource::TranslateFinger(const SDL_Event& event, InputEvent& out) const
{
    if (event.type != SDL_FINGERDOWN && event.type != SDL_FINGERUP &&
        event.type != SDL_FINGERMOTION)
        return false;
    // This id marks a touch that SDL made from the mouse.
    if (event.tfinger.touchId == SDL_MOUSE_TOUCHID)
        return false;
    out.kind = event.type == SDL_FINGERDOWN ? InputEvent::Kind::FingerDown
               : event.type == SDL_FINGERUP ? InputEvent::Kind::FingerUp
                                            : InputEvent::Kind::FingerMove;
    out.finger = static_cast<std::int64_t>(event.tfinger.fingerId);
    out.position = FromNormalized(event.tfinger.x, event.tfinger.y);
    return true;
}

bool SdlInputSource::TranslateKey(const SDL_Event& event, InputEvent& out) const
{
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP)
        return false;
    // Auto-repeat is dropped so that holding a key is one press. It also keeps a key released by
    // CancelAll from becoming held again through a repeat.
    if (event.key.repeat != 0)
        return false;
    out.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    out.key = MapKey(event.key.keysym.sym);
    // Keys without a KeyCode are rejected here and never reach the queue.
    return out.key != KeyCode::None;
}

// Letters and function keys are mapped by their distance from the first of the range, so A to Z
// and F1 to F12 must stay unbroken and in order in KeyCode. For example, SDLK_c is 2 past SDLK_a
// and gives KeyCode::A + 2, which is C.
KeyCode SdlInputSource::MapKey(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key)
    {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        default:
            return KeyCode::None;
    }
}

}  // namespace engine
