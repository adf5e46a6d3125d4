#pragma once
// A string drawn in the RectTransform's rect with SDL2_ttf: family, size (in
// reference units), bold, one of nine alignments, word wrapping at the rect's
// width, optional best fit (the largest size between the limits whose lines
// fit the rect, across and down), line spacing. It is rasterised at the canvas's scale factor, so
// one texture pixel is one screen pixel, and drawn on whole pixels.
//
// The rasterised string is kept until the string, font, size, wrap width or
// alignment change: an unchanged text never re-renders. The glyphs are
// rendered white and tinted when drawn, so colour and alpha changes (fades)
// cost nothing. A text rasterised anew draws into its texture again when the
// raster fits (the texture grows to hold every raster it has had), so a
// score that changes in play allocates nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/IColorAnimatable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine
{

class Texture;

class Text : public Graphic, public IColorAnimatable
{
public:
    Text();
    ~Text() override;

    const std::string& text() const { return text_; }
    void SetText(std::string s) { text_ = std::move(s); }
    // Copies into the string's own storage: a text that changes every second
    // (a countdown) allocates nothing once its capacity is there.
    void SetText(const char* s) { text_.assign(s); }
    const std::string& font() const { return font_; }
    void SetFont(std::string family) { font_ = std::move(family); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int v) { fontSize_ = v; }
    bool bold() const { return bold_; }
    void SetBold(bool v) { bold_ = v; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    // Wraps at the rect's width; off lets lines run past it.
    bool wrap() const { return wrap_; }
    void SetWrap(bool v) { wrap_ = v; }
    bool bestFit() const { return bestFit_; }
    void SetBestFit(bool v) { bestFit_ = v; }
    int minSize() const { return minSize_; }
    void SetMinSize(int v) { minSize_ = v; }
    int maxSize() const { return maxSize_; }
    void SetMaxSize(int v) { maxSize_ = v; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v) { lineSpacing_ = v; }

    Color animColor() const override { return color(); }
    void SetAnimColor(Color c) override { SetColor(c); }

    void Draw(UIRenderer& renderer) override;
    // Brings the raster up to date for `pixelsPerUnit` (Draw does this);
    // the raster's size in pixels, or zero for an empty string.
    Vector2 Rasterize(float pixelsPerUnit);
    // The size the last raster takes in the rect, in local units.
    Vector2 renderedSize() const;
    // How many strings all texts have rasterised (for cache tests).
    static int rasterCount() { return rasterCount_; }

private:
    struct Key
    {
        std::string text;
        std::string font;
        bool bold = false;
        int size = 0;
        int wrapWidth = 0;
        int boxHeight = 0;  // best fit's box, else 0
        int boxWidth = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
    };
    void Render();
    // Where the raster's pixels go: the texture again when it fits and is
    // this text's alone, else a new one as large as both.
    std::uint8_t* RasterTarget(int width, int height);

    std::string text_;
    std::string font_ = "Quicksand";
    int fontSize_ = 36;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 80;
    float lineSpacing_ = 1.0f;

    Key key_;
    bool rendered_ = false;
    float rasterScale_ = 1.0f;
    int rasterWidth_ = 0;  // the raster's pixels, at the texture's top left
    int rasterHeight_ = 0;
    std::shared_ptr<Texture> texture_;
    static inline int rasterCount_ = 0;
};

}  // namespace engine
