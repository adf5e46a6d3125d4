#include "game/ui/VideoUnavailableLabel.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"

namespace game
{

// After the frame's updates, where the ad reports switch the button.
void VideoUnavailableLabel::LateUpdate()
{
    if (!ENGINE_CHECK(videoButton) || !ENGINE_CHECK(label))
        return;
    const bool show = !videoButton->activeSelf();
    if (label->activeSelf() != show)
        label->SetActive(show);
}

}  // namespace game
