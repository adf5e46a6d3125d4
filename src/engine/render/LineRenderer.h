#pragma once
// A line through points (world space by default, else local to the
// transform), its width and colour blending from start to end. With a dot
// spacing it is drawn as round dots of the line's width, one every
// dotSpacing world units; the material's main texture offset (x) shifts the
// pattern, in periods, the way a tiled dot texture scrolls: lowering the
// offset moves the dots towards the end of the line. The material's tiling
// (x) packs that many dots into each period.
//
// Dot colour: start/end colour blend times the material's "_Color"; when the
// material carries "_EmissionColor", that colour replaces the red, green and
// blue (the dots glow in it), the alpha still coming from the blend.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine
{

class Texture;

class LineRenderer : public Renderer
{
public:
    LineRenderer();

    int positionCount() const { return static_cast<int>(points_.size()); }
    // Keeps capacity, so resizing each frame does not allocate once warmed up.
    void SetPositionCount(int n);
    Vector3 GetPosition(int index) const { return points_.at(static_cast<std::size_t>(index)); }
    void SetPosition(int index, Vector3 p) { points_.at(static_cast<std::size_t>(index)) = p; }
    void SetPositions(const Vector3* points, int count);
    void SetPositions(const std::vector<Vector3>& points)
    {
        SetPositions(points.data(), static_cast<int>(points.size()));
    }
    void SetPositions(const std::vector<Vector2>& points);

    float startWidth() const { return startWidth_; }
    void SetStartWidth(float v) { startWidth_ = v; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float v) { endWidth_ = v; }
    void SetWidth(float v) { startWidth_ = endWidth_ = v; }
    Color startColor() const { return startColor_; }
    void SetStartColor(Color c) { startColor_ = c; }
    Color endColor() const { return endColor_; }
    void SetEndColor(Color c) { endColor_ = c; }
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool v) { useWorldSpace_ = v; }
    // 0 draws a solid line.
    float dotSpacing() const { return dotSpacing_; }
    void SetDotSpacing(float v) { dotSpacing_ = v; }

    // Where the dots' centres fall along the line, as distances from its start.
    // Fills `out` (cleared first); what Draw uses.
    void DotDistances(std::vector<float>& out) const;
    float length() const;

    int pass() const override { return 1; }
    void Draw(RenderDevice& device, const Camera& camera) override;

    // The round dot all dotted lines draw (white, soft edge).
    static Texture& DotTexture();

private:
    Vector3 WorldPoint(std::size_t i) const;
    Color ColorAt(float t) const;
    void DrawDots(RenderDevice& device, const Camera& camera);
    void DrawSolid(RenderDevice& device, const Camera& camera);

    std::vector<Vector3> points_;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
    bool useWorldSpace_ = true;
    float dotSpacing_ = 0.0f;
    std::vector<float> dots_;  // reused each frame
};

}  // namespace engine
