#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine
{

void Routine::promise_type::unhandled_exception()
{
    try
    {
        throw;
    }
    catch (const std::exception& e)
    {
        Log::Error(std::string("routine failed: ") + e.what());
    }
    catch (...)
    {
        Log::Error("routine failed with an unknown exception");
    }
}

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept
{
    // A nested routine hands control straight back to the one awaiting it.
    Handle parent = h.promise().parent;
    if (parent)
    {
        parent.promise().child = {};
        parent.promise().wait = WaitKind::None;
        return parent;
    }
    return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept
{
    parent.promise().child = child;
    parent.promise().wait = WaitKind::Child;
    child.promise().parent = parent;
    return child;
}

namespace
{
int g_pass = 0;

void Begin(Routine::Handle h, WaitKind kind)
{
    auto& p = h.promise();
    p.wait = kind;
    p.waitFrame = Time::frameCount();
    p.waitPass = g_pass;
}
}  // namespace

int Routine::currentPass()
{
    return g_pass;
}
void Routine::AdvancePass()
{
    ++g_pass;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept
{
    Begin(h, WaitKind::Seconds);
    h.promise().until = Time::timeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept
{
    Begin(h, WaitKind::Realtime);
    h.promise().until = Time::unscaledTimeAsDouble() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept
{
    Begin(h, WaitKind::NextFrame);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const noexcept
{
    Begin(h, WaitKind::EndOfFrame);
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept
{
    Begin(h, WaitKind::Until);
    h.promise().predicate = std::move(predicate);
}

void WaitWhile::await_suspend(Routine::Handle h) noexcept
{
    Begin(h, WaitKind::While);
    h.promise().predicate = std::move(predicate);
}

}  // namespace engine
