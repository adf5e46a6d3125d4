#pragma once
// The components that take one of the frame's steps (FixedUpdate, Update or
// LateUpdate): only the enabled ones on active objects whose kind has the
// step, in activation order. Most components have no steps, and a hidden
// panel's have none to take: a pass costs what it calls, not the scene's size.
//
// Components join and leave during a pass (a step that shows or hides
// another object): the pass goes on where it stands, what it has passed is
// not visited again and what lies ahead is.
#include <cstddef>
#include <vector>

namespace engine
{

class Component;

class StepList
{
public:
    using Skip = bool Component::*;
    using Step = void (Component::*)();
    StepList(Skip skip, Step step) : skip_(skip), step_(step) {}

    // Joins unless its kind is known to have no such step.
    void Add(Component& c);
    void Remove(Component& c);
    // Steps every started member in order; a member whose step turns out to
    // be the empty default leaves for good.
    void Run();
    void Clear() { list_.clear(); }
    void Reserve(std::size_t n) { list_.reserve(n); }
    std::size_t size() const { return list_.size(); }

private:
    std::size_t LowerBound(const Component& c) const;

    Skip skip_;
    Step step_;
    std::vector<Component*> list_;  // ascending activation order
    // The member being stepped during a pass; -1 outside one.
    std::ptrdiff_t cursor_ = -1;
};

}  // namespace engine
