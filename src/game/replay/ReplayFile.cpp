/*
 * Writes and reads the bytes of a recording. On the way out, WriteStart lays down magic, version
 * and header, WriteRecord turns single records into bytes, and WriteChunk wraps a batch of them
 * with length and checksum. On the way in, Load reads the file into memory and Parse undoes the
 * layers in the same order, checking each value's range before the record is kept. Writer and
 * reader share no table of fields, so a change to one needs the same change in the other. Finger
 * ids are stored as differences, which makes records depend on the ones before them.
 */
#include "game/replay/ReplayFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/app/Application.h"
#include "game/replay/ReplayBytes.h"

namespace game
{

namespace
{
using Kind = ReplayRecord::Kind;
using EventKind = engine::InputEvent::Kind;

constexpr std::uint8_t kInputTags = 9;  // InputEvent kinds, FingerDown to CancelAll
// Far beyond any session: at 60 frames a second this is some 580 years.
constexpr std::uint64_t kMaxFrameRun = 1ull << 40;
// A frame time that is a whole number of the window's grains (0.1 ms), as
// its count: most of a window's frames that are not the target's.
constexpr std::uint8_t kFrameTimeInGrains = 0x03;
constexpr std::uint64_t kMaxGrains = 36000000;  // an hour

// These four tests decide which fields follow an input tag, for writer and reader alike; changing
// one changes the format of existing files.
bool HasFinger(EventKind k)
{
    return k == EventKind::FingerDown || k == EventKind::FingerMove || k == EventKind::FingerUp;
}
bool HasPosition(EventKind k)
{
    return HasFinger(k) || k == EventKind::MouseDown || k == EventKind::MouseUp ||
           k == EventKind::MouseMove;
}
bool HasButton(EventKind k)
{
    return k == EventKind::MouseDown || k == EventKind::MouseUp;
}
bool HasKey(EventKind k)
{
    return k == EventKind::KeyDown || k == EventKind::KeyUp;
}

// A whole pixel (the window and most scripts) takes a byte or two; any other
// value is kept exactly, as its four bytes.
void WriteCoordinate(ReplayWriter& w, float v)
{
    // Negative zero goes raw because an integer would lose its sign. NaN and infinity fail the
    // first comparison and go raw as well, before the cast could meet them.
    if (std::fabs(v) < 1e6f && std::nearbyint(v) == v && !(v == 0.0f && std::signbit(v)))
    {
        const auto whole = static_cast<std::int64_t>(v);
        // Zigzag, then one more shift that keeps the lowest bit clear for whole values: 5 becomes
        // 10, then 20; -3 becomes 5, then 10. That leaves 1 free to announce a raw float.
        w.Varint(
            ((static_cast<std::uint64_t>(whole) << 1) ^ static_cast<std::uint64_t>(whole >> 63))
            << 1);
        return;
    }
    w.Varint(1);
    w.Float(v);
}

float ReadCoordinate(ReplayReader& r)
{
    const std::uint64_t v = r.Varint();
    if (v == 1)
        return r.Float();
    if (v & 1u)
    {
        // Only 1 marks a raw value; other odd numbers are not written.
        r.Text(0);  // marks the reader failed
        return 0.0f;
    }
    // The marker bit is dropped first, then the zigzag undone: 20 gives 10, then 5.
    const std::uint64_t z = v >> 1;
    const auto whole = static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1u);
    if (whole > 1000000 || whole < -1000000)
    {
        r.Text(0);
        return 0.0f;
    }
    return static_cast<float>(whole);
}

void WriteFrameTime(ReplayWriter& w, double seconds)
{
    // The short form is taken only if multiplying the count back gives the very same double, since
    // the reader does that multiplication and a replay needs the exact step. A step of 166 grains
    // then takes three bytes instead of nine. The range test comes before the cast, which is
    // undefined for a double that does not fit.
    const double grains = std::nearbyint(seconds / engine::Application::kFrameGrain);
    if (grains >= 0.0 && grains <= static_cast<double>(kMaxGrains) &&
        static_cast<double>(static_cast<std::uint64_t>(grains)) *
                engine::Application::kFrameGrain ==
            seconds)
    {
        w.Byte(kFrameTimeInGrains);
        w.Varint(static_cast<std::uint64_t>(grains));
        return;
    }
    w.Byte(static_cast<std::uint8_t>(Kind::FrameTime));
    w.Double(seconds);
}

// Header fields carry no tags, so their order here is the format and must match ReadHeader's.
void WriteHeader(const ReplayHeader& h, ReplayWriter& w)
{
    w.Text(h.gameVersion);
    w.Varint(h.seed);
    w.Varint((h.window ? 1u : 0u) | (h.startupScene ? 2u : 0u) | (h.languageGiven ? 4u : 0u));
    w.Varint(static_cast<std::uint64_t>(h.screenWidth));
    w.Varint(static_cast<std::uint64_t>(h.screenHeight));
    w.Text(h.language);
    w.Byte(static_cast<std::uint8_t>(h.adsMode));
    w.Byte(static_cast<std::uint8_t>(h.gamesMode));
    w.Signed(h.clockStart);
    w.Double(h.clockOffsetSeconds);
    w.Varint(h.prefs.size());
    for (const auto& [key, value] : h.prefs)
    {
        // The variant's index is stored as the type, and ReadHeader takes 0 as int, 1 as float and
        // 2 as text. Reordering PrefValue's alternatives would make older files read wrongly.
        w.Byte(static_cast<std::uint8_t>(value.index()));
        w.Text(key);
        if (const int* i = std::get_if<int>(&value))
            w.Signed(*i);
        else if (const float* f = std::get_if<float>(&value))
            w.Float(*f);
        else
            w.Text(std::get<std::string>(value));
    }
}

bool ReadHeader(ReplayReader& r, ReplayHeader& h, std::string& why)
{
    h.gameVersion = r.Text(ReplayFile::kMaxText);
    h.seed = r.Varint();
    const std::uint64_t flags = r.Varint();
    h.window = (flags & 1u) != 0;
    h.startupScene = (flags & 2u) != 0;
    h.languageGiven = (flags & 4u) != 0;
    const std::uint64_t width = r.Varint();
    const std::uint64_t height = r.Varint();
    h.language = r.Text(64);
    h.adsMode = r.Byte();
    h.gamesMode = r.Byte();
    h.clockStart = r.Signed();
    h.clockOffsetSeconds = r.Double();
    const std::uint64_t count = r.Varint();
    // One test after all the reads is enough, because a failed reader stays failed. Sizes are
    // still 64-bit here, so a huge one is refused before it is narrowed to int.
    if (r.failed() || flags > 7 || width < 1 || height < 1 || width > 16384 || height > 16384 ||
        h.adsMode > 2 || h.gamesMode > 2 || !std::isfinite(h.clockOffsetSeconds) ||
        count > ReplayFile::kMaxPrefs)
    {
        why = "its header does not hold";
        return false;
    }
    h.screenWidth = static_cast<int>(width);
    h.screenHeight = static_cast<int>(height);
    h.prefs.clear();
    for (std::uint64_t i = 0; i < count && !r.failed(); ++i)
    {
        const std::uint8_t type = r.Byte();
        std::string key = r.Text(ReplayFile::kMaxText);
        if (type == 0)
            h.prefs.emplace_back(std::move(key), static_cast<int>(r.Signed()));
        else if (type == 1)
            h.prefs.emplace_back(std::move(key), r.Float());
        else if (type == 2)
            h.prefs.emplace_back(std::move(key), r.Text(ReplayFile::kMaxText));
        else
            break;
    }
    // An unknown type ends the loop early and shows up as a short list. Leftover bytes are refused
    // as well, so the header must fill its chunk exactly.
    if (r.failed() || h.prefs.size() != count || !r.atEnd())
    {
        why = "its saved data does not hold";
        return false;
    }
    return true;
}

// Reads one record, checking its values against the limits for its kind. `lastFinger` must be the
// same variable for the whole file, since each finger id builds on the last. On false, `out` may
// be half filled and is not to be used.
bool ReadRecord(ReplayReader& r, std::int64_t& lastFinger, ReplayRecord& out)
{
    const std::uint8_t tag = r.Byte();
    out = ReplayRecord{};
    // Input tags run from 0x10 to 0x18, the event's kind added to 0x10.
    if (tag >= 0x10 && tag < 0x10 + kInputTags)
    {
        out.kind = Kind::Input;
        engine::InputEvent& e = out.event;
        e.kind = static_cast<EventKind>(tag - 0x10);
        if (HasFinger(e.kind))
        {
            lastFinger += r.Signed();
            e.finger = lastFinger;
        }
        if (HasPosition(e.kind))
        {
            e.position.x = ReadCoordinate(r);
            e.position.y = ReadCoordinate(r);
        }
        if (HasButton(e.kind))
        {
            const std::uint64_t button = r.Varint();
            if (button > 7)
                return false;
            e.button = static_cast<int>(button);
        }
        if (HasKey(e.kind))
        {
            const std::uint64_t key = r.Varint();
            if (key >= static_cast<std::uint64_t>(engine::KeyCode::Count))
                return false;
            e.key = static_cast<engine::KeyCode>(key);
        }
        return !r.failed();
    }
    if (tag == kFrameTimeInGrains)
    {
        out.kind = Kind::FrameTime;
        const std::uint64_t grains = r.Varint();
        out.seconds = static_cast<double>(grains) * engine::Application::kFrameGrain;
        return !r.failed() && grains <= kMaxGrains;
    }
    // Kind has a fixed underlying type, so any byte may be cast to it; unknown ones end in the
    // default case.
    out.kind = static_cast<Kind>(tag);
    switch (out.kind)
    {
        case Kind::Frames:
        case Kind::End:
            out.count = r.Varint();
            // Only End (0x3F) may count zero frames; an empty Frames record is refused.
            return !r.failed() && out.count <= kMaxFrameRun && (out.count > 0 || tag == 0x3F);
        case Kind::FrameTime:
            out.seconds = r.Double();
            return !r.failed() && std::isfinite(out.seconds) && out.seconds >= 0.0 &&
                   out.seconds <= 3600.0;
        case Kind::Focus:
        {
            const std::uint8_t f = r.Byte();
            out.flag = f == 1;
            return !r.failed() && f <= 1;
        }
        case Kind::ClockMove:
            out.seconds = r.Double();
            // Unlike a frame time, a clock move may be negative, so its size is what is limited.
            return !r.failed() && std::isfinite(out.seconds) && std::fabs(out.seconds) <= 1e11;
        case Kind::Action:
            out.count = r.Varint();
            return !r.failed() &&
                   out.count >= static_cast<std::uint64_t>(ReplayAction::SkipTutorial) &&
                   out.count <= static_cast<std::uint64_t>(ReplayAction::DrawAgain);
        case Kind::Screen:
        {
            const std::uint64_t w = r.Varint();
            const std::uint64_t h = r.Varint();
            out.width = static_cast<int>(w);
            out.height = static_cast<int>(h);
            return !r.failed() && w >= 1 && h >= 1 && w <= 16384 && h <= 16384;
        }
        case Kind::TallyStart:
            return !r.failed();
        case Kind::LoadSlices:
            out.count = r.Varint();
            return !r.failed() && out.count >= 1 && out.count <= 1000000;
        case Kind::RunEnd:
            out.count = r.Varint();
            // The largest int, so that Parse can narrow the score without loss.
            return !r.failed() && out.count <= 0x7FFFFFFF;
        default:
            return false;
    }
}
}  // namespace

const char* ReplayFile::StatusName(Status status)
{
    switch (status)
    {
        case Status::Ok:
            return "ok";
        case Status::Unreadable:
            return "unreadable";
        case Status::Foreign:
            return "foreign";
        case Status::Damaged:
            return "damaged";
    }
    return "?";
}

// The checksum covers the payload but not the length. `payload` must not be `out` itself, as
// growing the vector would move the bytes being copied. Parse refuses a payload above kMaxChunk,
// so callers have to split before that.
void ReplayFile::WriteChunk(const std::vector<std::uint8_t>& payload,
                            std::vector<std::uint8_t>& out)
{
    ReplayWriter w(out);
    w.Varint(payload.size());
    out.insert(out.end(), payload.begin(), payload.end());
    w.U32(Crc32(payload.data(), payload.size()));
}

void ReplayFile::WriteStart(const ReplayHeader& header, std::vector<std::uint8_t>& out)
{
    out.insert(out.end(), kMagic, kMagic + 4);
    out.push_back(kVersion);
    std::vector<std::uint8_t> payload;
    ReplayWriter w(payload);
    WriteHeader(header, w);
    WriteChunk(payload, out);
}

// `lastFinger` has to start at 0 with the file and carry on across chunks, as it does in Parse.
// Fingers 5, 5, 6 are written as 5, 0, 1.
void ReplayFile::WriteRecord(const ReplayRecord& record, std::int64_t& lastFinger,
                             std::vector<std::uint8_t>& out)
{
    ReplayWriter w(out);
    if (record.kind == Kind::Input)
    {
        const engine::InputEvent& e = record.event;
        w.Byte(static_cast<std::uint8_t>(0x10 + static_cast<int>(e.kind)));
        if (HasFinger(e.kind))
        {
            // Subtracting as unsigned wraps for ids far apart, where signed overflow would be
            // undefined.
            w.Signed(static_cast<std::int64_t>(static_cast<std::uint64_t>(e.finger) -
                                               static_cast<std::uint64_t>(lastFinger)));
            lastFinger = e.finger;
        }
        if (HasPosition(e.kind))
        {
            WriteCoordinate(w, e.position.x);
            WriteCoordinate(w, e.position.y);
        }
        if (HasButton(e.kind))
            w.Varint(static_cast<std::uint64_t>(e.button));
        if (HasKey(e.kind))
            w.Varint(static_cast<std::uint64_t>(e.key));
        return;
    }
    // WriteFrameTime writes its own tag, as it chooses between two forms.
    if (record.kind != Kind::FrameTime)
        w.Byte(static_cast<std::uint8_t>(record.kind));
    switch (record.kind)
    {
        case Kind::Frames:
        case Kind::Action:
        case Kind::RunEnd:
        case Kind::LoadSlices:
        case Kind::End:
            w.Varint(record.count);
            break;
        case Kind::FrameTime:
            WriteFrameTime(w, record.seconds);
            break;
        case Kind::ClockMove:
            w.Double(record.seconds);
            break;
        case Kind::Focus:
            w.Byte(record.flag ? 1 : 0);
            break;
        case Kind::Screen:
            w.Varint(static_cast<std::uint64_t>(record.width));
            w.Varint(static_cast<std::uint64_t>(record.height));
            break;
        // TallyStart is complete with its tag alone.
        default:
            break;
    }
}

// Walks the chunks, the first as header and the rest as records. A file that stops early still
// gives Ok with cutShort set, provided the header is whole; bytes that are present but wrong give
// Damaged, with `out` holding what was read before them.
ReplayFile::Status ReplayFile::Parse(const std::uint8_t* data, std::size_t size, Recording& out,
                                     std::string& why)
{
    out = Recording{};
    // The size is tested first, so memcmp never reads past a short or empty input.
    if (size < 5 || std::memcmp(data, kMagic, 4) != 0)
    {
        why = "it is not a tailhop recording";
        return Status::Foreign;
    }
    if (data[4] != kVersion)
    {
        why = "it is in recording format " + std::to_string(data[4]) + ", this game reads " +
              std::to_string(kVersion);
        return Status::Foreign;
    }
    ReplayReader file(data + 5, size - 5);
    bool haveHeader = false;
    bool ended = false;
    std::int64_t lastFinger = 0;
    while (!file.atEnd())
    {
        const std::size_t before = file.left();
        const std::uint64_t length = file.Varint();
        // A varint has at most ten bytes, so failing with ten or more left means it is malformed.
        // With fewer left, the file simply ended inside it, which is handled below as a cut.
        if ((file.failed() && before >= 10) || length > kMaxChunk)
        {
            why = "a chunk's length does not hold";
            return Status::Damaged;
        }
        // A chunk cut off by a killed game: the run is whole up to it.
        if (file.failed() || length + 4 > file.left())
        {
            out.cutShort = true;
            break;
        }
        // `file` starts after the five bytes of magic and version, hence the 5.
        const std::uint8_t* payload = data + 5 + file.position();
        for (std::uint64_t i = 0; i < length; ++i) file.Byte();
        const std::uint32_t crc = file.U32();
        if (crc != Crc32(payload, static_cast<std::size_t>(length)))
        {
            why = "a chunk's checksum does not match at byte " + std::to_string(payload - data);
            return Status::Damaged;
        }
        // A reader of its own keeps a record from running into the checksum or the next chunk, so
        // a record cannot span two chunks.
        ReplayReader chunk(payload, static_cast<std::size_t>(length));
        if (!haveHeader)
        {
            if (!ReadHeader(chunk, out.header, why))
                return Status::Damaged;
            haveHeader = true;
            continue;
        }
        while (!chunk.atEnd())
        {
            ReplayRecord record;
            // Nothing may follow End, not even a valid record.
            if (ended || !ReadRecord(chunk, lastFinger, record))
            {
                why = "a record does not hold at byte " +
                      std::to_string(payload - data + static_cast<long>(chunk.position()));
                return Status::Damaged;
            }
            if (record.kind == Kind::Frames)
                out.frames += static_cast<long long>(record.count);
            // bestScore starts at -1, so a finished run with score 0 still counts.
            if (record.kind == Kind::RunEnd && static_cast<int>(record.count) > out.bestScore)
                out.bestScore = static_cast<int>(record.count);
            if (record.kind == Kind::End)
                ended = true;
            out.records.push_back(record);
        }
    }
    if (!haveHeader)
    {
        why = "its header was never written whole";
        return Status::Damaged;
    }
    // Also catches a game killed between two chunks, where each chunk is whole but End is absent.
    if (!ended)
        out.cutShort = true;
    return Status::Ok;
}

ReplayFile::Status ReplayFile::Load(const std::string& path, Recording& out, std::string& why)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
    {
        // errno is read at once, before another call can change it.
        why = std::strerror(errno);
        return Status::Unreadable;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[16384];
    std::size_t n = 0;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0)
    {
        bytes.insert(bytes.end(), block, block + n);
        // Stops just past 64 MiB, which bounds the memory a huge file can take.
        if (bytes.size() > 64u * kMaxChunk)
            break;
    }
    // Asked before fclose, after which the stream may not be used. On Linux a folder opens without
    // error and fails only when read, so it is caught here.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
    {
        why = "it cannot be read";
        return Status::Unreadable;
    }
    return Parse(bytes.data(), bytes.size(), out, why);
}

}  // namespace game
