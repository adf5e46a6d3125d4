#include "engine/core/StepList.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine
{

std::size_t StepList::LowerBound(const Component& c) const
{
    const auto it = std::lower_bound(list_.begin(), list_.end(), c.order_,
                                     [](const Component* member, std::uint64_t order)
                                     { return member->order_ < order; });
    return static_cast<std::size_t>(it - list_.begin());
}

void StepList::Add(Component& c)
{
    if (c.*skip_)
        return;
    const std::size_t at = LowerBound(c);
    if (at < list_.size() && list_[at] == &c)
        return;
    list_.insert(list_.begin() + static_cast<std::ptrdiff_t>(at), &c);
    if (static_cast<std::ptrdiff_t>(at) <= cursor_)
        ++cursor_;  // joined behind the pass: already passed
}

void StepList::Remove(Component& c)
{
    const std::size_t at = LowerBound(c);
    if (at >= list_.size() || list_[at] != &c)
        return;
    list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(at));
    if (static_cast<std::ptrdiff_t>(at) <= cursor_)
        --cursor_;  // the pass goes on with the member after it
}

void StepList::Run()
{
    for (cursor_ = 0; cursor_ < static_cast<std::ptrdiff_t>(list_.size()); ++cursor_)
    {
        Component* c = list_[static_cast<std::size_t>(cursor_)];
        if (c->started_ && c->isActiveAndEnabled())
            (c->*step_)();
        // Destroys wait for the end of the frame: `c` outlives its step.
        if (c->*skip_)
            Remove(*c);
    }
    cursor_ = -1;
}

}  // namespace engine
