#pragma once
// Delivery of pointer events to the handler interfaces.
//
// An event goes to the first object, from the hit upwards, that has an
// active and enabled component implementing the handler, and there to every
// such component (so a pager beside a ScrollRect hears the same drags).
// Press events (down, up, click) stop at a control that is not interactable:
// the control ignores them and nothing above it hears them.
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine
{

class ExecuteEvents
{
public:
    enum class Bubble
    {
        All,            // drags, enter, exit
        StopAtDisabled  // down, up, click
    };

    template <typename T>
    static bool HasHandler(const GameObject& o)
    {
        const auto& list = o.components();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (Accepts<T>(list[i].get()))
                return true;
        return false;
    }

    template <typename T>
    static GameObject* GetEventHandler(GameObject* start, Bubble bubble)
    {
        for (GameObject* o = start; o; o = Parent(*o))
        {
            if (HasHandler<T>(*o))
                return o;
            if (bubble == Bubble::StopAtDisabled && IsDisabledControl(*o))
                return nullptr;
        }
        return nullptr;
    }

    // Calls `method` on every handler on `target`; true when there was one.
    template <typename T>
    static bool Execute(GameObject* target, PointerEventData& data,
                        void (T::*method)(PointerEventData&))
    {
        if (!target)
            return false;
        bool any = false;
        // By index: a handler may add components to its own object.
        for (std::size_t i = 0; i < target->components().size(); ++i)
        {
            Component* c = target->components()[i].get();
            if (!Accepts<T>(c))
                continue;
            (dynamic_cast<T*>(c)->*method)(data);
            any = true;
        }
        return any;
    }

    // GetEventHandler, then Execute there; returns the object that handled it.
    template <typename T>
    static GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data,
                                        void (T::*method)(PointerEventData&), Bubble bubble)
    {
        GameObject* target = GetEventHandler<T>(start, bubble);
        Execute<T>(target, data, method);
        return target;
    }

    static GameObject* Parent(const GameObject& o)
    {
        Transform* p = o.transform().parent();
        return p ? &p->gameObject() : nullptr;
    }

    static bool IsDisabledControl(const GameObject& o)
    {
        const Selectable* s = o.GetComponent<Selectable>();
        return s && s->isActiveAndEnabled() && !s->interactable();
    }

private:
    template <typename T>
    static bool Accepts(Component* c)
    {
        if (!c || c->isDestroyed() || !c->isActiveAndEnabled() || !dynamic_cast<T*>(c))
            return false;
        // A control that is not interactable hears no press events.
        if (auto* s = dynamic_cast<Selectable*>(c); s && !s->interactable())
            return !IsPressHandler<T>();
        return true;
    }

    template <typename T>
    static constexpr bool IsPressHandler()
    {
        return std::is_same_v<T, IPointerDownHandler> || std::is_same_v<T, IPointerUpHandler> ||
               std::is_same_v<T, IPointerClickHandler>;
    }
};

}  // namespace engine
