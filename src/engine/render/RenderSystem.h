#pragma once
// Draws every frame, in this order:
//  1. clear to the main camera's background colour;
//  2. world sprites and line renderers, sorted by sorting layer, order, then
//     sprites before lines, then creation;
//  4. UI canvases by sorting order (nested canvases with overrideSorting as
//     batches of their own);
//  5. overlays (IOverlayDrawer::OnOverlay, the fader);
// then presents. Without a display the overlay drawers still run each frame,
// so logic kept in them (the fader's) goes on.
#include <vector>

#include "engine/core/Engine.h"

namespace engine
{

class Display;
class Renderer;
class UIRenderer;

class RenderSystem : public EngineSystem
{
public:
    explicit RenderSystem(Display* display);
    ~RenderSystem() override;

    void Render() override;
    // Headless runs that only play (the autoplay bot) need no pictures:
    // with drawing off each frame keeps layouts and overlay logic going and
    // draws nothing; DrawFrame() draws the current frame when one is wanted.
    void SetDrawEveryFrame(bool draw) { drawEveryFrame_ = draw; }
    bool drawEveryFrame() const { return drawEveryFrame_; }
    void DrawFrame();
    // After the game's systems that render (audio mixing runs at 0).
    int order() const override { return 100; }

    Display* display() const { return display_; }
    // How many world renderers the last frame drew.
    int drawnRenderers() const { return drawn_; }

private:
    void DrawWorld();
    void DrawUI();
    void UploadPendingArt();

    Display* display_;
    std::vector<Renderer*> sorted_;  // reused each frame
    UIRenderer* ui_;
    int drawn_ = 0;
    bool drawEveryFrame_ = true;
    int framesSinceLoad_ = 0;  // frames drawn with no scene load under way
};

}  // namespace engine
