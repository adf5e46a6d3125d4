/*
 * Builds the panel as a tree of images and texts, then animates it from the client's remaining
 * time. The client is the only clock for the video: the panel reads the seconds left and keeps
 * just a phase of its own for the moving picture. Create links the client before Build, because
 * the style comes from it. A tap on the close button goes to the client, which detaches and
 * destroys the panel; if the engine destroys it first, OnDestroy tells the client. After either,
 * client_ is null and later calls do nothing.
 */
#include "platform/ads/AdVideoPanel.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/i18n/Localization.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ads/LocalRewardedVideoClient.h"

namespace platform
{
namespace
{
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

constexpr Vector2 kCentre{0.5f, 0.5f};
// Most rows on the card are placed from its centre, so a height of 780 leaves 390 each way; the
// lowest, the hint at -310, stays inside.
constexpr Vector2 kCardSize{620.0f, 780.0f};
constexpr Vector2 kScreenSize{540.0f, 380.0f};
constexpr float kPictureSize = 150.0f;

// Reuses the RectTransform the object already has and adds one only when it is missing, so it
// works on images, texts and bare objects alike.
RectTransform& Place(GameObject& o, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                     Vector2 size)
{
    auto* rect = o.GetComponent<RectTransform>();
    if (!rect)
        rect = &o.AddComponent<RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return *rect;
}

RectTransform& Place(GameObject& o, Vector2 anchor, Vector2 position, Vector2 size)
{
    return Place(o, anchor, anchor, position, size);
}

// The sprite when the art has it (sliced when it has a border), else a
// flat rectangle in `color`.
engine::Image& AddImage(GameObject& parent, const char* name, const std::string& sprite,
                        Color color)
{
    GameObject& o = GameObject::Create(name, &parent.transform());
    auto& image = o.AddComponent<engine::Image>();
    engine::SpriteLibrary& library = engine::SpriteLibrary::Instance();
    if (!sprite.empty() && library.Contains(sprite))
    {
        auto s = library.Get(sprite);
        // Only a sprite with a border can be stretched in slices; others keep the image's default
        // type.
        if (s && s->hasBorder())
            image.SetType(engine::Image::Type::Sliced);
        image.SetSprite(std::move(s));
        // White leaves the art in its own colours; the `color` argument matters only when the
        // sprite is absent.
        image.SetColor(Color::white());
    }
    else
    {
        image.SetColor(color);
    }
    // Images let taps through unless Build turns this on again, as it does for the backdrop and
    // the close button.
    image.SetRaycastTarget(false);
    return image;
}

engine::Text& AddText(GameObject& parent, const char* name, const std::string& s, int size,
                      Color color, bool bold = true)
{
    GameObject& o = GameObject::Create(name, &parent.transform());
    auto& text = o.AddComponent<engine::Text>();
    text.SetText(s);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetBold(bold);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    // Texts differ a lot in length between languages: a long one steps down.
    text.SetBestFit(true);
    text.SetMaxSize(size);
    // The multiplication comes first because this is integer arithmetic: 52 gives 104 / 3 = 34,
    // while 2 / 3 alone would be 0.
    text.SetMinSize(size * 2 / 3);
    text.SetRaycastTarget(false);
    return text;
}

// The parameters are applied to the fallback as well, so "{[SECONDS]}" is filled in with or
// without a table. With no known term and an empty fallback the result is empty, which Build uses
// to leave out the title and the hint.
std::string Say(const AdVideoText& text, const engine::LocalizationParams& params = {})
{
    if (text.term.empty() || !engine::Localization::HasTerm(text.term))
        return engine::Localization::ApplyParams(text.fallback, params);
    return engine::Localization::Get(text.term, params);
}

Color Mix(Color a, Color b, float k)
{
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k,
            a.a + (b.a - a.a) * k};
}
}  // namespace

AdVideoPanel& AdVideoPanel::Create(LocalRewardedVideoClient& client)
{
    GameObject& root = GameObject::Create("AdVideoPanel");
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(kSortingOrder);
    AdVideoPanel& panel = root.AddComponent<AdVideoPanel>();
    // Must precede Build, which reads the style through client_ without a null check.
    panel.client_ = &client;
    panel.Build();
    engine::DontDestroyOnLoad(root);
    return panel;
}

void AdVideoPanel::Build()
{
    const AdVideoPanelStyle& style = client_->panelStyle();
    GameObject& root = gameObject();
    // The backdrop takes every tap: nothing of the game is reachable below.
    engine::Image& backdrop = AddImage(root, "AdBackdrop", "", style.backdrop);
    backdrop.SetRaycastTarget(true);
    Place(backdrop.gameObject(), {0, 0}, {1, 1}, {}, {});

    // The fallback colour is fully transparent, so without badge art only the label shows; the
    // picture below does the same.
    engine::Image& badge = AddImage(root, "AdBadge", style.badgeSprite, {0, 0, 0, 0});
    Place(badge.gameObject(), {0, 1}, {116, -76}, {180, 60});
    Place(AddText(badge.gameObject(), "AdLabel", Say(style.badge), 28, style.badgeInk).gameObject(),
          {0, 0}, {1, 1}, {}, {-16, 0});

    GameObject& card = AddImage(root, "AdCard", style.cardSprite, style.card).gameObject();
    Place(card, kCentre, {0, 0}, kCardSize);
    const std::string title = Say(style.title);
    if (!title.empty())
        Place(AddText(card, "AdTitle", title, 52, style.ink).gameObject(), {0.5f, 1.0f}, {0, -72},
              {kCardSize.x - 60, 80});

    screen_ = &AddImage(card, "AdScreen", style.screenSprite, style.screenFrom);
    Place(screen_->gameObject(), kCentre, {0, 70}, kScreenSize);
    picture_ = &AddImage(screen_->gameObject(), "AdPicture", style.pictureSprite, {0, 0, 0, 0});
    Place(picture_->gameObject(), kCentre, {0, 50}, {kPictureSize, kPictureSize});
    Place(AddText(screen_->gameObject(), "AdPlaying", Say(style.playing), 36, style.screenInk)
              .gameObject(),
          kCentre, {0, -110}, {kScreenSize.x - 40, 70});

    countdown_ = &AddText(card, "AdCountdown", "", 40, style.ink);
    Place(countdown_->gameObject(), kCentre, {0, -180}, {kCardSize.x - 80, 60});
    engine::Image& track = AddImage(card, "AdProgressBack", style.progressBack, {1, 1, 1, 0.2f});
    Place(track.gameObject(), kCentre, {0, -240}, {440, 30});
    progress_ = &AddImage(track.gameObject(), "AdProgress", style.progressFill, style.progress);
    RectTransform& fill = Place(progress_->gameObject(), {0, 0}, {1, 1}, {}, {});
    // With the pivot on the left edge, scaling x in Refresh moves only the right end of the bar: 5
    // s left gives 0, 2 s gives 0.6, and 0 s gives 1.
    fill.SetPivot({0.0f, 0.5f});
    const std::string hint = Say(style.hint);
    if (!hint.empty())
        Place(AddText(card, "AdHint", hint, 28, style.hintInk, false).gameObject(), kCentre,
              {0, -310}, {kCardSize.x - 80, 60});

    engine::Image& close = AddImage(root, "AdCloseButton", style.closeSprite, Color::white());
    close.SetRaycastTarget(true);
    // No sprite means the art was not found, so a letter marks the plain white square as the way
    // out.
    if (!close.sprite())
        Place(AddText(close.gameObject(), "AdCloseLabel", "X", 44, {0.1f, 0.1f, 0.12f, 1})
                  .gameObject(),
              {0, 0}, {1, 1}, {}, {});
    Place(close.gameObject(), {1, 1}, {-76, -76}, {104, 104});
    auto& button = close.gameObject().AddComponent<engine::Button>();
    button.SetTransition(engine::Selectable::Transition::None);
    button.onClick().AddListener([this] { Close(); });
    // Runs after the button has its place and its listener, so the hook sees it complete. Calling
    // an empty std::function would throw, hence the test.
    if (style.decorateButton)
        style.decorateButton(close.gameObject());
    // The countdown was created empty; this first pass fills it and sets the bar before any
    // Update.
    Refresh();
}

// Only asks the client to end the video. The client takes the panel down itself, so its state and
// the screen change together.
void AdVideoPanel::Close()
{
    if (client_)
        client_->CloseVideo();
}

void AdVideoPanel::Update()
{
    // Unscaled time keeps the picture moving while the game's time is stopped.
    phase_ += engine::Time::unscaledDeltaTime();
    Refresh();
}

void AdVideoPanel::Refresh()
{
    if (!client_)
        return;
    const AdVideoPanelStyle& style = client_->panelStyle();
    const float remaining = client_->videoRemaining();
    // Rounded up, so 4.2 s left reads as 5 and the count does not reach 0 while time remains. The
    // text is rebuilt only when this number changes; shownSeconds_ starts at -1 so the first pass
    // writes it.
    const int seconds = static_cast<int>(std::ceil(remaining));
    if (countdown_ && seconds != shownSeconds_)
    {
        countdown_->SetText(Say(style.countdown, {{"SECONDS", std::to_string(seconds)}}));
        shownSeconds_ = seconds;
    }
    // The fill shrinks from the left edge of its track as the video plays.
    if (progress_)
        progress_->transform().SetLocalScale(
            {1.0f - remaining / LocalRewardedVideoClient::kVideoSeconds, 1.0f, 1.0f});
    // Brings the sine from -1..1 into 0..1, a full swing about every 3.1 s. The same k drives the
    // tint and the picture's size, which therefore peak together.
    const float k = 0.5f + 0.5f * std::sin(phase_ * 2.0f);
    // A drifting tint, a slow bob and breath: something plays.
    if (screen_)
        screen_->SetColor(Mix(style.screenFrom, style.screenTo, k));
    if (picture_)
    {
        if (auto* rect = picture_->gameObject().GetComponent<RectTransform>())
            rect->SetAnchoredPosition({0.0f, 50.0f + 14.0f * std::sin(phase_ * 3.0f)});
        // Ranges from 0.84 + 0.08 = 0.92 up to 1.0, so the picture never grows past its laid-out
        // size.
        const float s = 0.92f + 0.08f * k;
        picture_->transform().SetLocalScale({s, s, 1.0f});
    }
}

void AdVideoPanel::OnDestroy()
{
    // Null when the client has already detached, so a closing it began is not reported back and
    // the video is not ended twice.
    if (client_)
        client_->OnPanelDestroyed(this);
    client_ = nullptr;
}

}  // namespace platform
