/*
 * Plays a flat list of records back as steps between frames. The player calls ToNextFrame, runs
 * one frame with frameTime(), then calls TakeFrame, until ToNextFrame returns false. Records are
 * applied in recorded order, so input reaches the queue before the frame that saw it.
 */
#include "game/replay/ReplayCursor.h"

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/InputState.h"
#include "engine/render/RenderSystem.h"
#include "game/world/AutoplaySession.h"
#include "platform/clock/DeviceClock.h"

namespace game
{

using Kind = ReplayRecord::Kind;

bool ReplayCursor::ToNextFrame()
{
    const std::vector<ReplayRecord>& records = *records_;
    while (next_ < records.size())
    {
        const ReplayRecord& r = records[next_];
        if (r.kind == Kind::Frames)
        {
            // next_ stays on a Frames record until used_ reaches its count: a count of 3 stops
            // here three times, with a TakeFrame after each.
            if (used_ < r.count)
            {
                // The last frame of a run may be followed by what its scene
                // load did, which the frame must repeat.
                const bool last = used_ + 1 == r.count;
                // The slice count is stored after its frame, so it has to be looked up ahead. The
                // record itself is still reached later and then goes to OnOther.
                if (last && next_ + 1 < records.size() &&
                    records[next_ + 1].kind == Kind::LoadSlices)
                    engine::Engine::Instance().SetNextLoadSlices(
                        static_cast<int>(records[next_ + 1].count));
                return true;
            }
            used_ = 0;
            ++next_;
            continue;
        }
        Apply(r);
        ++next_;
    }
    return false;
}

void ReplayCursor::Apply(const ReplayRecord& r)
{
    switch (r.kind)
    {
        case Kind::FrameTime:
            frameTime_ = r.seconds;
            break;
        case Kind::Input:
            engine::InputState::Instance().Queue(r.event);
            break;
        case Kind::Focus:
            engine::Application::Instance().SetFocus(r.flag);
            break;
        case Kind::ClockMove:
            platform::DeviceClock::MoveBy(r.seconds);
            break;
        case Kind::Action:
            // ReadRecord lets only two actions through, so the other one is SkipTutorial.
            if (r.count == static_cast<std::uint64_t>(ReplayAction::DrawAgain))
                engine::Application::Instance().renderer()->DrawFrame();
            else
                AutoplaySession::MarkTutorialDone();
            break;
        default:
            OnOther(r);
            break;
    }
}

}  // namespace game
