#pragma once
// Draws the canvases: every batch (Canvas::CollectBatches) back to front,
// each batch's graphics in hierarchy order, each clipped by the RectMask2Ds
// above it. Screen-space canvases are laid out in screen pixels, so a
// graphic's world corners are its screen corners.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine
{

class Canvas;
class Graphic;
class RenderDevice;
class Sprite;
class Texture;
class Transform;

class UIRenderer
{
public:
    void DrawAll(RenderDevice& device);

    RenderDevice& device() const { return *device_; }
    // The canvas being drawn (its scale factor sets text resolution).
    const Canvas& canvas() const { return *canvas_; }

    // `local` in the transform's space -> screen corners (bl, tl, tr, br).
    static void ToScreen(const Transform& t, const Rect& local, Vector2 out[4]);
    // A sprite's region (u0,v0)-(u1,v1) fractions of the region, v down,
    // over `local`; no sprite draws a flat colour.
    void DrawSprite(const Sprite* sprite, const Transform& t, const Rect& local, Color color,
                    float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);
    void DrawTexture(Texture& texture, const Transform& t, const Rect& local, Color color);

    static Texture& WhiteTexture();

private:
    void DrawClipped(Graphic& g);
    void SetClip(bool clipped, const Rect& clip);

    RenderDevice* device_ = nullptr;
    bool clipped_ = false;
    Rect clip_{};
    const Canvas* canvas_ = nullptr;
    std::vector<Canvas*> batches_;
    std::vector<Graphic*> graphics_;
};

}  // namespace engine
