#pragma once
// The game manager's part of the game scene: the object "GameManager" with
// GameManager, Player, TemplatesContainer (the 42 skin templates and the two
// banners; the course's and the background's lists are filled by their own
// builders) and SharedData, and the banners' own canvas "Banners" with the
// perfect-landing banner "PerfectBanner" and the close-call banner
// "CloseCallBanner". Sets refs.managerObject.
#include <memory>

namespace engine
{
class AnimatorController;
}

namespace game
{

struct SceneRefs;

void BuildCore(SceneRefs& refs);

// The banners' contract: the trigger "Appear" pops the banner up, holds it
// and fades it out; hidden otherwise.
std::shared_ptr<engine::AnimatorController> MakeBannerController();

}  // namespace game
