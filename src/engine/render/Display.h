#pragma once
// Where frames are drawn: a window with SDL's accelerated renderer (vsync;
// the software renderer if no accelerated one opens) or, headless, SDL's
// software renderer on an RGBA surface of a fixed size.
//
// The app's calls:
//   auto display = Display::OpenWindow();          // or Display::CreateHeadless(720, 1280, 320)
//   RenderSystem renderer(display.get());
//   Engine::Instance().AddSystem(&renderer);       // draws and presents every frame
//   ... F11: display->ToggleFullscreen();
//   ... at the end: display->SaveScreenshot("shot.png");
// The window's size is read again every frame (resizes and DPI changes need
// no events); width() and height() are the pixels of the portrait area the
// game draws in, and Screen follows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color32.h"
#include "engine/render/Rect.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace engine
{

class RenderDevice;

class Display
{
public:
    // Null (with a log line) when no window can be opened.
    static std::unique_ptr<Display> OpenWindow(int width = 540, int height = 960,
                                               const std::string& title = "tailhop");
    // As above at a given place; `positioned` false centres it.
    static std::unique_ptr<Display> OpenWindowAt(int width, int height, bool positioned, int x,
                                                 int y, bool fullscreen,
                                                 const std::string& title = "tailhop");
    static std::unique_ptr<Display> CreateHeadless(int width = 720, int height = 1280,
                                                   float dpi = 320.0f);

    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display();

    int width() const { return width_; }
    int height() const { return height_; }
    float dpi() const { return dpi_; }
    void SetDpi(float value);
    bool headless() const { return surface_ != nullptr; }
    bool fullscreen() const { return fullscreen_; }
    void ToggleFullscreen();
    // Whether presenting waits for the display (a window only).
    void SetVsync(bool on);
    // Headless: a new surface of this size. Window: resizes the window.
    void Resize(int width, int height);

    RenderDevice& device() { return *device_; }
    SDL_Window* window() const { return window_; }

    // Called by the renderer before drawing: picks up window size changes.
    // A window's drawing area is its largest portrait part (letterboxed).
    void RefreshSize();

    struct Size
    {
        int width;
        int height;
    };
    // Portrait shapes a phone can have, from a tall 9:20 to a 9:16; outside
    // them the area is centred with bars.
    static constexpr double kWidestAspect = 9.0 / 16.0;
    static constexpr double kNarrowestAspect = 9.0 / 20.0;
    // The part of a width x height window the game draws in.
    static Size PortraitArea(int width, int height);
    // What notches and rounded corners cover at each edge of the window, in
    // its pixels.
    struct Insets
    {
        float top = 0, right = 0, bottom = 0, left = 0;
    };
    // The part of `area` (centred in a width x height window) clear of
    // `insets`, in the area's pixels with the origin bottom-left: the whole
    // area when the insets leave nothing of it.
    static Rect SafeArea(Size area, int width, int height, const Insets& insets);
    // Called by the renderer after drawing: shows the frame (window) and
    // writes a screenshot asked for in window mode. A window's frame equal to
    // the one it shows is not drawn or presented again.
    void Present();
    // Whether the last Present showed a new frame in the window.
    bool presented() const { return presented_; }
    // Totals since the display opened, of the frames drawn through the kept
    // draw list (a window): what benchmarks divide by the frames shown.
    struct Counters
    {
        long long presented = 0;
        long long sdlCalls = 0;
        double screens = 0;  // pixels covered, in screens of the drawing area
        // Art uploaded while drawing: its seconds in all, and in the frame
        // that spent most on it (a screen's first opening, say).
        double uploadSeconds = 0;
        double longestUploadSeconds = 0;
    };
    const Counters& counters() const { return counters_; }

    // Headless: the frame now. Window: the next presented frame (the back
    // buffer is only readable before it is shown).
    bool SaveScreenshot(const std::string& path);
    // Whether the last screenshot a window wrote (at a Present) was written.
    bool screenshotWritten() const { return screenshotWritten_; }
    // The last drawn frame, rows top-down, 4 bytes a pixel (RGBA).
    bool ReadPixels(std::vector<std::uint8_t>& rgba);
    // One pixel with the origin at the bottom-left (headless only).
    Color32 GetPixel(int x, int y) const;

private:
    Display() = default;
    bool CreateSurfaceRenderer(int width, int height);
    // Marks the shown frame lost when the window system asks for its pixels.
    static int WatchWindow(void* self, SDL_Event* event);
    void ApplySize(int width, int height);
    bool WriteScreenshot(const std::string& path);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<RenderDevice> device_;
    int width_ = 0;
    int height_ = 0;
    int outputWidth_ = 0;  // the window's drawable pixels, bars included
    int outputHeight_ = 0;
    float dpi_ = 160.0f;
    bool dpiGiven_ = false;
    bool fullscreen_ = false;
    bool watching_ = false;
    bool redraw_ = false;  // the window lost what it showed: draw in full
    bool presented_ = false;
    Counters counters_;
    std::string pendingScreenshot_;
    bool screenshotWritten_ = false;
};

}  // namespace engine
