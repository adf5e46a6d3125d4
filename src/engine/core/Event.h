#pragma once
// A list of listeners the scene wires between objects (button clicks,
// "ContinuePrompt", ...). Listeners may be added or removed while the event
// is being invoked; removed ones are not called, added ones wait for the next
// invoke.
#include <functional>
#include <utility>
#include <vector>

namespace engine
{

template <typename... Args>
class Event
{
public:
    using Handler = std::function<void(Args...)>;
    using ListenerId = int;

    ListenerId AddListener(Handler handler)
    {
        listeners_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }

    void RemoveListener(ListenerId id)
    {
        for (auto& l : listeners_)
            if (l.id == id)
                l.handler = nullptr;
        Compact();
    }

    void RemoveAllListeners()
    {
        for (auto& l : listeners_) l.handler = nullptr;
        Compact();
    }

    int listenerCount() const
    {
        int n = 0;
        for (const auto& l : listeners_) n += l.handler ? 1 : 0;
        return n;
    }

    void Invoke(Args... args)
    {
        ++invoking_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            if (listeners_[i].handler)
            {
                // Copy: the handler may remove itself while it runs.
                Handler h = listeners_[i].handler;
                h(args...);
            }
        }
        --invoking_;
        Compact();
    }

    ListenerId operator+=(Handler handler) { return AddListener(std::move(handler)); }

private:
    struct Listener
    {
        ListenerId id;
        Handler handler;
    };

    void Compact()
    {
        if (invoking_ > 0)
            return;
        std::erase_if(listeners_, [](const Listener& l) { return !l.handler; });
    }

    std::vector<Listener> listeners_;
    ListenerId lastId_ = 0;
    int invoking_ = 0;
};

}  // namespace engine
