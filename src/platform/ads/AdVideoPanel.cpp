#include "platform/ads/AdVideoPanel.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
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

engine::Image& AddImage(GameObject& parent, const char* name, Color color)
{
    GameObject& o = GameObject::Create(name, &parent.transform());
    auto& image = o.AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::Text& AddText(GameObject& parent, const char* name, const std::string& s, int size,
                      Color color)
{
    GameObject& o = GameObject::Create(name, &parent.transform());
    auto& text = o.AddComponent<engine::Text>();
    text.SetText(s);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    return text;
}
}  // namespace

AdVideoPanel& AdVideoPanel::Create(LocalRewardedVideoClient& client)
{
    GameObject& root = GameObject::Create("AdVideoPanel");
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(kSortingOrder);
    AdVideoPanel& panel = root.AddComponent<AdVideoPanel>();
    panel.client_ = &client;
    panel.Build();
    engine::DontDestroyOnLoad(root);
    return panel;
}

void AdVideoPanel::Build()
{
    GameObject& root = gameObject();
    // The backdrop takes every tap: nothing of the game is reachable below.
    Place(AddImage(root, "AdBackdrop", {0.05f, 0.05f, 0.08f, 1.0f}).gameObject(), {0, 0}, {1, 1},
          {}, {});

    picture_ = &AddImage(root, "AdPicture", {0.20f, 0.55f, 0.65f, 1.0f});
    Place(picture_->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {600, 600});
    Place(AddText(picture_->gameObject(), "AdTitle", "Your video plays here", 44, Color::white())
              .gameObject(),
          {0, 0}, {1, 1}, {}, {});

    countdown_ = &AddText(root, "AdCountdown", "5", 44, Color::white());
    Place(countdown_->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {600, 60});

    Place(AddImage(root, "AdProgressBack", {1, 1, 1, 0.2f}).gameObject(), {0.5f, 0.5f},
          {0.5f, 0.5f}, {0, -360}, {600, 16});
    progress_ = &AddImage(root, "AdProgress", {1.0f, 0.62f, 0.25f, 1.0f});
    progress_->SetType(engine::Image::Type::Filled);
    progress_->SetFillMethod(engine::Image::FillMethod::Horizontal);
    progress_->SetRaycastTarget(false);
    Place(progress_->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -360}, {600, 16});

    engine::Image& close = AddImage(root, "AdCloseButton", Color::white());
    if (engine::SpriteLibrary::Instance().Contains("button_close"))
        close.SetSprite(engine::SpriteLibrary::Instance().Get("button_close"));
    else
        Place(AddText(close.gameObject(), "AdCloseLabel", "X", 44, {0.1f, 0.1f, 0.12f, 1})
                  .gameObject(),
              {0, 0}, {1, 1}, {}, {});
    Place(close.gameObject(), {1, 1}, {1, 1}, {-76, -76}, {104, 104});
    Place(AddText(root, "AdLabel", "Ad", 30, {1, 1, 1, 0.6f}).gameObject(), {0, 1}, {0, 1},
          {70, -76}, {100, 50});
    auto& button = close.gameObject().AddComponent<engine::Button>();
    button.onClick().AddListener([this] { Close(); });
    Refresh();
}

void AdVideoPanel::Close()
{
    if (client_)
        client_->CloseVideo();
}

void AdVideoPanel::Update()
{
    phase_ += engine::Time::unscaledDeltaTime();
    Refresh();
}

void AdVideoPanel::Refresh()
{
    if (!client_)
        return;
    const float remaining = client_->videoRemaining();
    if (countdown_)
        countdown_->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(remaining))) +
                            " s");
    if (progress_)
        progress_->SetFillAmount(1.0f - remaining / LocalRewardedVideoClient::kVideoSeconds);
    if (picture_)
    {
        const float k = 0.5f + 0.5f * std::sin(phase_ * 2.0f);
        picture_->SetColor({0.20f + 0.3f * k, 0.45f, 0.65f - 0.25f * k, 1.0f});
    }
}

void AdVideoPanel::OnDestroy()
{
    if (client_)
        client_->OnPanelDestroyed(this);
    client_ = nullptr;
}

}  // namespace platform
