#pragma once
// Small builders for the screens: rectangles, sprites, texts and buttons
// with the game's look (Quicksand, the art's round and pill buttons, the
// click sound and pressed look on every button).
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine
{
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game
{

class UiKit
{
public:
    static constexpr engine::Color Ink{0.20f, 0.16f, 0.24f, 1.0f};  // dark text on light cards
    static constexpr engine::Color Cream{1.0f, 0.97f, 0.92f, 1.0f};
    static constexpr engine::Color Shadow{0.0f, 0.0f, 0.0f, 0.35f};
    // The dark veil behind cards and the size of the game's pill buttons.
    static constexpr engine::Color Dim{0.08f, 0.05f, 0.12f, 0.62f};
    static constexpr engine::Vector2 PillSize{460.0f, 116.0f};
    // Anchors and pivots, as fractions of the parent.
    static constexpr engine::Vector2 Centre{0.5f, 0.5f};
    static constexpr engine::Vector2 Top{0.5f, 1.0f};
    static constexpr engine::Vector2 Bottom{0.5f, 0.0f};
    static constexpr engine::Vector2 Left{0.0f, 0.5f};
    static constexpr engine::Vector2 TopLeft{0.0f, 1.0f};
    static constexpr engine::Vector2 TopRight{1.0f, 1.0f};

    static engine::GameObject& Node(const std::string& name, engine::GameObject& parent);
    static engine::RectTransform& Place(engine::GameObject& object, engine::Vector2 anchor,
                                        engine::Vector2 position, engine::Vector2 size);
    static engine::RectTransform& Fill(engine::GameObject& object);
    // Fill, running on under notches and rounded corners: for dims and covers
    // over the whole screen.
    static engine::RectTransform& Backdrop(engine::GameObject& object);
    static engine::Image& Sprite(engine::GameObject& parent, const std::string& name,
                                 const std::string& sprite);
    static engine::Image& Flat(engine::GameObject& parent, const std::string& name,
                               engine::Color color);
    static engine::Text& Label(engine::GameObject& parent, const std::string& name,
                               const std::string& text, int size, engine::Color color,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                               bool bold = true);
    // A button with the art's sprite, the click sound and the pressed look;
    // its rect is `size` at `position` from `anchor` of the parent.
    static engine::Button& Button(engine::GameObject& parent, const std::string& name,
                                  const std::string& sprite, engine::Vector2 anchor,
                                  engine::Vector2 position, engine::Vector2 size,
                                  std::function<void()> onClick);
    // The click sound and the pressed look, for a button that is not built
    // by Button() (a text-only one).
    static void AddButtonFeel(engine::GameObject& button);
    // A pill button (sliced) with a caption and an optional icon on its left.
    static engine::Button& Pill(engine::GameObject& parent, const std::string& name,
                                const std::string& sprite, const std::string& caption,
                                engine::Vector2 position, engine::Vector2 size,
                                std::function<void()> onClick, const std::string& icon = "");
    // A light card (the art's panel, sliced) with a title at its top.
    static engine::GameObject& Card(engine::GameObject& parent, const std::string& name,
                                    engine::Vector2 position, engine::Vector2 size,
                                    const std::string& title);
};

}  // namespace game
