#pragma once
// Timed routines written as C++20 coroutines. A routine runs at once up to
// its first co_await, then the engine resumes it once per frame (after
// Update) when its wait is over:
//
//     Routine Cat::FireAfterDelay(Vector2 force, float time)
//     {
//         co_await WaitForSeconds(time);   // game time: stops while paused
//         Fire(force);
//     }
//
// Never write a routine as a capturing lambda: the captures die with the
// lambda while the routine still runs.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine
{

enum class WaitKind : std::uint8_t
{
    None,  // just started, runs at once
    NextFrame,
    Seconds,   // scaled game time
    Realtime,  // unscaled time
    Until,     // until the predicate is true
    While,     // while the predicate is true
    EndOfFrame,
    Child  // a nested routine is running
};

class Routine
{
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter
    {
        bool await_ready() const noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type
    {
        WaitKind wait = WaitKind::None;
        int waitFrame = 0;   // the frame in which the wait began
        int waitPass = 0;    // the routine pass in which the wait began
        double until = 0.0;  // for Seconds / Realtime
        std::function<bool()> predicate;
        Handle child;   // the nested routine being awaited
        Handle parent;  // set while this routine is nested

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Frames come from free lists by size, so a routine started in play
        // reuses the memory of one that ended (see Routine.cpp).
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o)
        {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Counts the engine's routine passes, so a wait never ends in the pass that began it.
    static int currentPass();
    static void AdvancePass();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it at once as a nested routine; the outer one
    // continues when the inner one ends.
    struct Awaiter
    {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & noexcept { return Awaiter{handle_}; }
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

private:
    void Reset()
    {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Resumes on the first frame at least `seconds` of game time later.
struct WaitForSeconds
{
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes on the first frame at least `seconds` of real time later.
struct WaitForSecondsRealtime
{
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine pass.
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after rendering.
struct WaitForEndOfFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes on the first later frame in which the predicate is true.
struct WaitUntil
{
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Resumes on the first later frame in which the predicate is false.
struct WaitWhile
{
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Identifies a started routine, for StopCoroutine. 0 is "none".
struct RoutineHandle
{
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
