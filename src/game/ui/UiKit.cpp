/*
 * Builds UI objects in code under a given parent and returns references for the caller to
 * configure further. The larger builders are stacked on the smaller ones: Pill on Button, Button
 * on Sprite, Sprite on Node, and Card on Sprite and Label. Sprite, Flat and Label leave the new
 * rect unplaced, so callers follow them with Place, Fill or Backdrop.
 */
#include "game/ui/UiKit.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonAnimController.h"
#include "game/ui/PanelAnimators.h"

namespace game
{
namespace
{
// The function-local static builds the controller for the first button and hands the same one to
// those that follow.
std::shared_ptr<engine::AnimatorController> SharedButtonFeel()
{
    static std::shared_ptr<engine::AnimatorController> controller = PanelAnimators::ButtonFeel();
    return controller;
}
}  // namespace

engine::GameObject& UiKit::Node(const std::string& name, engine::GameObject& parent)
{
    engine::GameObject& o = engine::GameObject::Create(name, &parent.transform());
    o.AddComponent<engine::RectTransform>();
    return o;
}

engine::RectTransform& UiKit::Place(engine::GameObject& object, engine::Vector2 anchor,
                                    engine::Vector2 position, engine::Vector2 size)
{
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect)
        rect = &object.AddComponent<engine::RectTransform>();
    // With both anchors on one point the size delta is the real size, and the position runs from
    // that point to the rect's centre. Anchor {0, 1}, position {86, -86} and size 120 cover 26 to
    // 146 from the left and from the top.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return *rect;
}

engine::RectTransform& UiKit::Fill(engine::GameObject& object)
{
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect)
        rect = &object.AddComponent<engine::RectTransform>();
    rect->Stretch();
    return *rect;
}

engine::RectTransform& UiKit::Backdrop(engine::GameObject& object)
{
    engine::RectTransform& rect = Fill(object);
    rect.SetBleeds(true);
    return rect;
}

engine::Image& UiKit::Sprite(engine::GameObject& parent, const std::string& name,
                             const std::string& sprite)
{
    engine::GameObject& o = Node(name, parent);
    auto& image = o.AddComponent<engine::Image>();
    auto s = engine::SpriteLibrary::Instance().Get(sprite);
    // The border has to be read before the move below empties the pointer. A null sprite skips the
    // test and is passed on as null.
    if (s && s->hasBorder())
        image.SetType(engine::Image::Type::Sliced);
    image.SetSprite(std::move(s));
    return image;
}

engine::Image& UiKit::Flat(engine::GameObject& parent, const std::string& name, engine::Color color)
{
    engine::GameObject& o = Node(name, parent);
    auto& image = o.AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::Text& UiKit::Label(engine::GameObject& parent, const std::string& name,
                           const std::string& text, int size, engine::Color color,
                           engine::TextAnchor alignment, bool bold)
{
    engine::GameObject& o = Node(name, parent);
    auto& label = o.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetBold(bold);
    // A caption must not take the tap meant for the button under it. A label that is itself a
    // button has to turn this on again.
    label.SetRaycastTarget(false);
    return label;
}

engine::Button& UiKit::Button(engine::GameObject& parent, const std::string& name,
                              const std::string& sprite, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size,
                              std::function<void()> onClick)
{
    engine::Image& image = Sprite(parent, name, sprite);
    Place(image.gameObject(), anchor, position, size);
    engine::GameObject& o = image.gameObject();
    auto& button = o.AddComponent<engine::Button>();
    // The pressed look is the animator's; no colour tint on top of it.
    button.SetTransition(engine::Selectable::Transition::None);
    // An empty function adds no listener, so callers may pass nullptr and attach their own once
    // the button exists.
    if (onClick)
        button.onClick().AddListener(std::move(onClick));
    AddButtonFeel(o);
    return button;
}

void UiKit::AddButtonFeel(engine::GameObject& button)
{
    auto& animator = button.AddComponent<engine::Animator>(SharedButtonFeel());
    // Unscaled time keeps the pressed look moving when the time scale is zero.
    animator.SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    button.AddComponent<ButtonAnimController>();
}

engine::Button& UiKit::Pill(engine::GameObject& parent, const std::string& name,
                            const std::string& sprite, const std::string& caption,
                            engine::Vector2 position, engine::Vector2 size,
                            std::function<void()> onClick, const std::string& icon)
{
    engine::Button& button =
        Button(parent, name, sprite, {0.5f, 0.5f}, position, size, std::move(onClick));
    engine::GameObject& o = button.gameObject();
    // Room kept for the icon. At height 116 it is 63.8, so the caption's centre moves 31.9 to the
    // right and, at width 460, its box is 460 - 40 - 63.8 = 356.2 wide.
    const float iconSpace = icon.empty() ? 0.0f : size.y * 0.55f;
    if (!icon.empty())
    {
        engine::Image& i = Sprite(o, "Icon", icon);
        i.SetRaycastTarget(false);
        i.SetPreserveAspect(true);
        // At height 116 the icon is 58 square with its centre 71.92 from the left edge.
        Place(i.gameObject(), {0.0f, 0.5f}, {size.y * 0.62f, 4.0f}, {size.y * 0.5f, size.y * 0.5f});
    }
    engine::Text& label =
        Label(o, "Caption", caption, static_cast<int>(size.y * 0.36f), engine::Color::white());
    Place(label.gameObject(), {0.5f, 0.5f}, {iconSpace * 0.5f, 4.0f},
          {size.x - 40.0f - iconSpace, size.y});
    return button;
}

engine::GameObject& UiKit::Card(engine::GameObject& parent, const std::string& name,
                                engine::Vector2 position, engine::Vector2 size,
                                const std::string& title)
{
    engine::Image& card = Sprite(parent, name, "panel");
    Place(card.gameObject(), {0.5f, 0.5f}, position, size);
    if (!title.empty())
    {
        engine::Text& t = Label(card.gameObject(), "Title", title, 56, Ink);
        // One line in every language: a longer title steps its size down
        // rather than wrapping out of its band.
        t.SetBestFit(true);
        t.SetMaxSize(56);
        t.SetMinSize(36);
        // The band's centre is 70 under the card's top edge and its height 80, so the title takes
        // 30 to 110 from the top; content should start below that.
        Place(t.gameObject(), {0.5f, 1.0f}, {0.0f, -70.0f}, {size.x - 60.0f, 80.0f});
    }
    return card.gameObject();
}

}  // namespace game
