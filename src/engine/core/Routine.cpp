#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine
{

namespace
{
// Routine frames by size class: a block freed goes on its class's list and
// the next frame of that class takes it. Blocks are never handed back to the
// heap; the lists hold at most what the most routines alive at once needed.
// Sanitizer builds use the heap, so that a frame used after its end shows.
constexpr std::size_t kFrameClassBytes = 64;
constexpr std::size_t kFrameClasses = 32;  // frames up to 2 KiB

struct FreeFrame
{
    FreeFrame* next;
};

FreeFrame* gFreeFrames[kFrameClasses] = {};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif

std::size_t FrameClass(std::size_t size)
{
    return size == 0 ? 1 : (size + kFrameClassBytes - 1) / kFrameClassBytes;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size)
{
    const std::size_t c = FrameClass(size);
    if (!kPoolFrames || c >= kFrameClasses)
        return ::operator new(size);
    if (FreeFrame* f = gFreeFrames[c])
    {
        gFreeFrames[c] = f->next;
        return f;
    }
    return ::operator new(c* kFrameClassBytes);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept
{
    const std::size_t c = FrameClass(size);
    if (!kPoolFrames || c >= kFrameClasses)
    {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = gFreeFrames[c];
    gFreeFrames[c] = f;
}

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
