#pragma once
// Turns SDL events into input events. SDL's own copies (mouse events made
// from touches, touches made from the mouse) are dropped: InputState already
// makes one from the other, and keeping both would count one action twice.
#include <SDL.h>

#include "engine/input/InputEvent.h"

namespace engine
{

class SdlInputSource
{
public:
    // Drawable pixels and pixels per window point; zero size means "ask Screen".
    void SetDisplaySize(int pixelWidth, int pixelHeight, float pixelsPerPoint);
    // Fills `out` and returns true when the event concerns input.
    bool Translate(const SDL_Event& event, InputEvent& out) const;
    static KeyCode MapKey(SDL_Keycode key);

private:
    Vector2 displaySize() const;
    Vector2 FromWindow(float x, float y) const;
    Vector2 FromNormalized(float x, float y) const;
    bool TranslateMouse(const SDL_Event& event, InputEvent& out) const;
    bool TranslateFinger(const SDL_Event& event, InputEvent& out) const;
    bool TranslateKey(const SDL_Event& event, InputEvent& out) const;

    int width_ = 0;
    int height_ = 0;
    float pixelsPerPoint_ = 1.0f;
};

}  // namespace engine
