// Recorded runs: whatever bytes a replay is handed, reading them ends in a
// status; what is read as a recording writes back to the same records.
#include <cmath>

#include "FuzzCheck.h"
#include "game/replay/ReplayFile.h"

namespace fuzz
{

int ReplayFileOneInput(const std::uint8_t* data, std::size_t size)
{
    game::Recording recording;
    std::string why;
    const auto status = game::ReplayFile::Parse(data, size, recording, why);
    FUZZ_CHECK((status == game::ReplayFile::Status::Ok) == why.empty());
    if (status != game::ReplayFile::Status::Ok)
        return 0;
    long long frames = 0;
    for (const game::ReplayRecord& r : recording.records)
    {
        if (r.kind == game::ReplayRecord::Kind::Frames)
            frames += static_cast<long long>(r.count);
        if (r.kind == game::ReplayRecord::Kind::FrameTime)
            FUZZ_CHECK(std::isfinite(r.seconds) && r.seconds >= 0.0);
    }
    FUZZ_CHECK(frames == recording.frames);
    // Written again, in one chunk, it reads back the same.
    std::vector<std::uint8_t> bytes;
    game::ReplayFile::WriteStart(recording.header, bytes);
    std::vector<std::uint8_t> payload;
    std::int64_t finger = 0;
    for (const game::ReplayRecord& r : recording.records)
        game::ReplayFile::WriteRecord(r, finger, payload);
    if (!payload.empty())
        game::ReplayFile::WriteChunk(payload, bytes);
    game::Recording again;
    FUZZ_CHECK(game::ReplayFile::Parse(bytes.data(), bytes.size(), again, why) ==
               game::ReplayFile::Status::Ok);
    FUZZ_CHECK(again.records.size() == recording.records.size());
    FUZZ_CHECK(again.frames == recording.frames);
    FUZZ_CHECK(again.bestScore == recording.bestScore);
    FUZZ_CHECK(again.header.prefs.size() == recording.header.prefs.size());
    return 0;
}

}  // namespace fuzz
