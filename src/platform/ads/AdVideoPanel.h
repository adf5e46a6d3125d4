#pragma once
// The local ad client's "video": a full-screen panel over everything, in the
// look the installing game gave the client (AdVideoPanelStyle): a card with a
// moving picture on its "screen", the seconds left, a progress bar, and a
// close button ("AdCloseButton").
// It survives scene loads like the client's other state and reports its own
// destruction, so the client never holds a dead panel.
#include "engine/core/Component.h"

namespace engine
{
class Image;
class Text;
}  // namespace engine

namespace platform
{

class LocalRewardedVideoClient;

class AdVideoPanel : public engine::Component
{
public:
    static constexpr int kSortingOrder = 1000;

    static AdVideoPanel& Create(LocalRewardedVideoClient& client);

    // The client lets go: no more calls back.
    void Detach() { client_ = nullptr; }
    void Close();

    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void Refresh();

    LocalRewardedVideoClient* client_ = nullptr;
    engine::Text* countdown_ = nullptr;
    engine::Image* progress_ = nullptr;
    engine::Image* screen_ = nullptr;
    engine::Image* picture_ = nullptr;
    float phase_ = 0.0f;
    int shownSeconds_ = -1;
};

}  // namespace platform
