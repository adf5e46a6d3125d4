/*
 * Opens a drawing target, either an SDL window or an in-memory RGBA surface, and carries each
 * frame from the render device to the screen or to a PNG. Both ways of opening end in ApplySize,
 * which gives the device and Screen the same width and height. In a window, RefreshSize is to run
 * before drawing and Present after it; Present submits the frame, writes a waiting screenshot and
 * only then shows the buffer. An SDL event watch sets redraw_ when the window's picture may be
 * lost, and the next Present answers it with a full draw.
 */
#include "engine/render/Display.h"
#include "engine/render/RenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace engine
{

#if defined(__EMSCRIPTEN__)
namespace
{
// The page's safe-area insets over the canvas, in canvas pixels (top, right,
// bottom, left): a hidden probe padded by env(safe-area-inset-*) reads them.
EM_JS(void, ReadCanvasInsets, (float* out), {
    var probe = Module.safeAreaProbe;
    if (!probe)
    {
        // Built on the first call and kept on Module, so later calls only read its computed style
        // again.
        probe = document.createElement('div');
        probe.style.cssText =
            'position:fixed;visibility:hidden;pointer-events:none;' +
            'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) ' +
            'env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)';
        // The probe has to be in the document before the browser resolves its env() padding to
        // pixels.
        document.body.appendChild(probe);
        Module.safeAreaProbe = probe;
    }
    var s = getComputedStyle(probe), c = Module.canvas, r = c.getBoundingClientRect();
    var ratio = r.width > 0 ? c.width / r.width : 1;
    var edge = function(inset, from)
    {
        // An inset counts from the viewport's edge, so the gap between that edge and the canvas is
        // taken off before scaling to canvas pixels. With an inset of 47, a canvas starting 10
        // below the top and a ratio of 3, this gives (47 - 10) * 3 = 111. A canvas that starts
        // past the inset gets 0.
        return Math.max(0, (parseFloat(inset) || 0) - from) * ratio;
    };
    HEAPF32[(out >> 2) + 0] = edge(s.paddingTop, r.top);
    HEAPF32[(out >> 2) + 1] = edge(s.paddingRight, innerWidth - r.right);
    HEAPF32[(out >> 2) + 2] = edge(s.paddingBottom, innerHeight - r.bottom);
    HEAPF32[(out >> 2) + 3] = edge(s.paddingLeft, r.left);
});
}  // namespace
#endif

std::unique_ptr<Display> Display::OpenWindow(int width, int height, const std::string& title)
{
    return OpenWindowAt(width, height, false, 0, 0, false, title);
}

// Each early return drops `d`, whose destructor frees whatever had been made by then, so a failing
// step needs no cleanup of its own.
std::unique_ptr<Display> Display::OpenWindowAt(int width, int height, bool positioned, int x, int y,
                                               bool fullscreen, const std::string& title)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        Log::Error(std::string("Display: no video: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Display> d(new Display());
    // SDL reads this hint when a texture is created, so it is set before there is a renderer to
    // create any; "1" asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    const int px = positioned ? x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int py = positioned ? y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    d->window_ = SDL_CreateWindow(title.c_str(), px, py, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!d->window_)
    {
        Log::Error(std::string("Display: no window: ") + SDL_GetError());
        return nullptr;
    }
    d->renderer_ =
        SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!d->renderer_)
    {
        Log::Warning(std::string("Display: no accelerated renderer, drawing in software: ") +
                     SDL_GetError());
        d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!d->renderer_)
    {
        Log::Error(std::string("Display: no renderer: ") + SDL_GetError());
        return nullptr;
    }
    d->device_ = std::make_unique<RenderDevice>(d->renderer_);
    // A window keeps showing its last frame: a frame alike is neither drawn
    // nor presented, unless the window system asks for its pixels again.
    d->device_->SetReuseShownFrame(true);
    // SDL keeps the raw pointer. It stays valid while the unique_ptr is moved about, because the
    // Display itself does not move, and the destructor takes the watch off again.
    SDL_AddEventWatch(&Display::WatchWindow, d.get());
    d->watching_ = true;
#if !defined(__EMSCRIPTEN__)
    // In a browser the page sizes the canvas: a minimum there would outgrow a
    // landscape phone's height and the page would squash the picture.
    SDL_SetWindowMinimumSize(d->window_, 270, 480);
#endif
    if (fullscreen)
    {
        d->fullscreen_ = true;
        SDL_SetWindowFullscreen(d->window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    // When the query fails or reports nothing, dpi_ keeps its default of 160. This comes before
    // RefreshSize because ApplySize passes dpi_ on to Screen.
    float ddpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(d->window_), &ddpi, nullptr, nullptr) == 0 &&
        ddpi > 0)
        d->dpi_ = ddpi;
    d->RefreshSize();
    return d;
}

std::unique_ptr<Display> Display::CreateHeadless(int width, int height, float dpi)
{
    std::unique_ptr<Display> d(new Display());
    d->dpi_ = dpi;
    d->dpiGiven_ = true;
    if (!d->CreateSurfaceRenderer(width, height))
        return nullptr;
    Screen::SetDpi(dpi);
    return d;
}

// Used for the first surface and again by a headless Resize. The old objects go in order of
// dependence: the device uses the renderer, and the renderer draws into the surface.
bool Display::CreateSurfaceRenderer(int width, int height)
{
    device_.reset();
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
    // Cleared so that the one test below catches both failures: without a surface no renderer is
    // created and this stays null.
    renderer_ = nullptr;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_)
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_)
    {
        Log::Error(std::string("Display: no software renderer: ") + SDL_GetError());
        return false;
    }
    // A fresh surface is zeroed by SDL, so even an undrawn frame is defined.
    device_ = std::make_unique<RenderDevice>(renderer_);
    ApplySize(width, height);
    return true;
}

// Only sets a flag; the drawing waits for the next Present. SDL ignores what an event watch
// returns, so 0 has no meaning here.
int Display::WatchWindow(void* self, SDL_Event* event)
{
    auto* d = static_cast<Display*>(self);
    // Tested ahead of the window check because these resets concern the renderer's textures and
    // are no window events.
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
        d->redraw_ = true;
    if (event->type != SDL_WINDOWEVENT || event->window.windowID != SDL_GetWindowID(d->window_))
        return 0;
    switch (event->window.event)
    {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            d->redraw_ = true;
            break;
        default:
            break;
    }
    return 0;
}

// The watch goes first, or SDL could call it with a dead object. The device follows while its
// renderer still exists, then the renderer, and last the surface or window it draws to. The null
// tests let this run on a display that was only partly opened.
Display::~Display()
{
    if (watching_)
        SDL_DelEventWatch(&Display::WatchWindow, this);
    device_.reset();
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
    if (window_)
        SDL_DestroyWindow(window_);
}

void Display::SetDpi(float value)
{
    dpi_ = value;
    dpiGiven_ = true;
    Screen::SetDpi(value);
}

// Needs device_ to exist already, so both ways of opening create the device before they get here.
void Display::ApplySize(int width, int height)
{
    width_ = width;
    height_ = height;
    device_->SetSize(width, height);
    Screen::SetResolution(width, height);
    Screen::SetDpi(dpi_);
}

// Cuts the side that is too long and keeps the other. A 1920x1080 window is too wide and gives
// 1080 * 9/16 = 607.5, rounded to 608x1080; a 400x1000 one is too narrow and gives 400 / 0.45,
// rounded to 400x889. Sizes of zero or less come back unchanged, which also avoids dividing by
// zero.
Display::Size Display::PortraitArea(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {width, height};
    const double aspect = static_cast<double>(width) / height;
    if (aspect > kWidestAspect)
        return {static_cast<int>(height * kWidestAspect + 0.5), height};
    if (aspect < kNarrowestAspect)
        return {width, static_cast<int>(width / kNarrowestAspect + 0.5)};
    return {width, height};
}

// For a 400x889 area in a 400x1000 window the bars are 55.5 high, so a top inset of 80 reaches
// 24.5 into the area and the result ends at y = 864.5. An inset no larger than its bar takes
// nothing away.
Rect Display::SafeArea(Size area, int width, int height, const Insets& insets)
{
    const Rect whole{0.0f, 0.0f, static_cast<float>(area.width), static_cast<float>(area.height)};
    // Negative, infinite and NaN insets count as none.
    const auto edge = [](float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; };
    // The area sits centred; an inset reaches into it by what passes its bar.
    const float barX = (width - area.width) * 0.5f, barY = (height - area.height) * 0.5f;
    const float left = std::max(edge(insets.left) - barX, 0.0f);
    const float right = std::max(edge(insets.right) - barX, 0.0f);
    const float top = std::max(edge(insets.top) - barY, 0.0f);
    const float bottom = std::max(edge(insets.bottom) - barY, 0.0f);
    if (left + right >= whole.width || top + bottom >= whole.height)
        return whole;
    // The insets are measured from the window's edges but the result has its origin at the
    // bottom-left, so the bottom inset becomes the lowest y and the top one is taken off the
    // height.
    return Rect::MinMax(left, bottom, whole.width - right, whole.height - top);
}

void Display::RefreshSize()
{
    // A surface changes size only through Resize.
    if (surface_)
        return;
    // These are drawable pixels, not window units: on a high-DPI display a window 540 units wide
    // can have 1080 of them.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Compared with the whole output, not with width_ and height_, which leave out the bars. An
    // unchanged size ends here, so calling this every frame costs little.
    if (w == outputWidth_ && h == outputHeight_)
        return;
    outputWidth_ = w;
    outputHeight_ = h;
    // The game lays out for portrait phones; a wider or squatter window gets
    // bars instead of a stretched course. SDL maps pointer and touch events
    // into this area, so input needs no scaling of its own.
    const Size area = PortraitArea(w, h);
    SDL_RenderSetLogicalSize(renderer_, area.width, area.height);
    ApplySize(area.width, area.height);
#if defined(__EMSCRIPTEN__)
    // A phone's page runs under its notch: the world is drawn there, the UI
    // kept clear of it.
    float insets[4] = {};
    ReadCanvasInsets(insets);
    Screen::SetSafeArea(SafeArea(area, w, h, {insets[0], insets[1], insets[2], insets[3]}));
#endif
}

void Display::SetVsync(bool on)
{
    if (window_ && SDL_RenderSetVSync(renderer_, on ? 1 : 0) != 0)
        Log::Warning(std::string("Display: cannot turn vsync ") + (on ? "on: " : "off: ") +
                     SDL_GetError());
}

void Display::ToggleFullscreen()
{
    if (!window_)
        return;
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    RefreshSize();
}

// Headless, this destroys the RenderDevice and makes another, so a reference taken earlier from
// device() must not be used afterwards. A window may not get the size asked for, hence the reading
// back by RefreshSize.
void Display::Resize(int width, int height)
{
    if (surface_)
    {
        CreateSurfaceRenderer(width, height);
        return;
    }
    SDL_SetWindowSize(window_, width, height);
    RefreshSize();
}

void Display::Present()
{
    // A window that lost what it showed is drawn in full. A screenshot reads
    // the frame back from the buffer drawn into, which holds it only when it
    // was drawn: drawn as any frame is, the cache's copy included, so the
    // picture is what the player sees.
    if (redraw_)
        device_->ForgetFrame();
    else if (!pendingScreenshot_.empty())
        device_->DrawNextFrame();
    redraw_ = false;
    // False means the frame equals the one already shown, so there is nothing new to present.
    const bool drawn = device_->Submit();
    if (!pendingScreenshot_.empty())
    {
        // Swapping empties the request before the write, so one request makes one attempt, even if
        // that fails.
        std::string path;
        path.swap(pendingScreenshot_);
        screenshotWritten_ = WriteScreenshot(path);
    }
    // False for a headless display, which has no window to show anything in.
    presented_ = drawn && window_;
    if (presented_)
        SDL_RenderPresent(renderer_);
    if (const DrawList* list = device_->list(); drawn && list && width_ > 0 && height_ > 0)
    {
        ++counters_.presented;
        counters_.sdlCalls += list->stats().sdlCalls;
        // Pixels drawn as a multiple of the drawing area: 1036800 pixels on a 540x960 area
        // (518400) add 2 screens.
        counters_.screens += list->stats().pixels / (static_cast<double>(width_) * height_);
    }
    const double upload = Texture::TakeUploadSeconds();
    counters_.uploadSeconds += upload;
    counters_.longestUploadSeconds = std::max(counters_.longestUploadSeconds, upload);
}

bool Display::ReadPixels(std::vector<std::uint8_t>& rgba)
{
    rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    if (surface_)
    {
        const auto* src = static_cast<const std::uint8_t*>(surface_->pixels);
        // Copied row by row because the surface's pitch may be longer than width_ * 4, while the
        // output is tightly packed.
        for (int y = 0; y < height_; ++y)
            SDL_memcpy(rgba.data() + static_cast<std::size_t>(y) * width_ * 4,
                       src + y * surface_->pitch, static_cast<std::size_t>(width_) * 4);
        return true;
    }
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                                width_ * 4) == 0;
}

// For a window, true means only that the request is queued; the outcome is in screenshotWritten()
// after the next Present. A second request before then replaces the first path.
bool Display::SaveScreenshot(const std::string& path)
{
    if (!surface_)
    {
        pendingScreenshot_ = path;
        return true;
    }
    return WriteScreenshot(path);
}

bool Display::WriteScreenshot(const std::string& path)
{
    std::vector<std::uint8_t> rgba;
    if (!ReadPixels(rgba))
    {
        Log::Error("Display: cannot read the frame for " + path);
        return false;
    }
    // Frames are opaque; the surface's alpha channel is whatever blending left.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    std::string error;
    if (!ImageCodec::WritePng(path, width_, height_, rgba.data(), width_ * 4, &error))
    {
        Log::Error("Display: cannot write " + path + ": " + error);
        return false;
    }
    Log::Info("Display: screenshot " + path);
    return true;
}

// Surface rows run top-down, so y is flipped: at height 1280, y = 0 reads row 1279. Points
// outside, and any point of a window, give a default Color32. Alpha is the surface's own value,
// not the 255 a screenshot gets.
Color32 Display::GetPixel(int x, int y) const
{
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_)
        return {};
    const auto* row =
        static_cast<const std::uint8_t*>(surface_->pixels) + (height_ - 1 - y) * surface_->pitch;
    const std::uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace engine
