// Event<Args...>: the scene's wiring between objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace
{
using engine::Event;

TEST(EventTest, InvokeCallsEveryListenerInOrderWithTheArguments)
{
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    event.AddListener([&](int n, const std::string& s)
                      { calls.push_back("a" + std::to_string(n) + s); });
    event += [&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); };
    event.Invoke(3, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a3x", "b3x"}));
    EXPECT_EQ(event.listenerCount(), 2);
}

TEST(EventTest, RemovedListenersAreNotCalledAndOthersStay)
{
    Event<> event;
    std::vector<int> calls;
    const auto first = event.AddListener([&] { calls.push_back(1); });
    event.AddListener([&] { calls.push_back(2); });
    event.RemoveListener(first);
    // An id that was never handed out must not disturb the other listeners.
    event.RemoveListener(12345);  // unknown: nothing happens
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{2}));
    event.RemoveAllListeners();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{2}));
    EXPECT_EQ(event.listenerCount(), 0);
}

// A button's handler that unwires itself, another, or wires a new one while
// the click is being delivered.
TEST(EventTest, ChangesDuringInvokeTakeEffectSafely)
{
    Event<> event;
    std::vector<std::string> calls;
    Event<>::ListenerId second = 0;
    Event<>::ListenerId self = 0;
    // The handler reads self and second through references when it runs, by which time both ids
    // have been assigned. After removing itself it still uses its captures, so the event has to
    // keep the running handler alive until it returns.
    self = event.AddListener(
        [&]
        {
            calls.push_back("first");
            event.RemoveListener(self);
            event.RemoveListener(second);
            event.AddListener([&] { calls.push_back("added"); });
        });
    second = event.AddListener([&] { calls.push_back("second"); });
    event.Invoke();
    // The second listener was removed before its turn, so this pass skips it. The one added during
    // the pass waits for the next Invoke.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
    // Two listeners were wired and one was added, then two were removed, which leaves the added
    // one. The first handler ran just once, so it added no more.
    EXPECT_EQ(event.listenerCount(), 1);
}

}  // namespace
