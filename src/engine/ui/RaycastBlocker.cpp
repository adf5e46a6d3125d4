#include "engine/ui/RaycastBlocker.h"

#include <algorithm>

namespace engine
{

bool RaycastBlocker::IsBlocker(const Graphic* g)
{
    // Usually empty or one entry: cheaper than a cast per graphic.
    return std::find(active_.begin(), active_.end(), g) != active_.end();
}

void RaycastBlocker::OnEnable()
{
    if (!IsBlocker(this))
        active_.push_back(this);
}

void RaycastBlocker::OnDisable()
{
    std::erase(active_, this);
}

void RaycastBlocker::OnDestroy()
{
    std::erase(active_, this);
}

}  // namespace engine
