// The recording's bytes: every record read back as written, a file cut at
// any byte read as far as it is whole, and what is refused and why.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

#include "game/replay/ReplayBytes.h"
#include "game/replay/ReplayFile.h"

namespace game
{
namespace
{
using Kind = ReplayRecord::Kind;
using EventKind = engine::InputEvent::Kind;
using Status = ReplayFile::Status;

// Builds a header whose values are hard to carry: a seed with its top bit set, negative clock
// values, a language with a dash and preferences of three types. startupScene is left at its
// default, so the read-back test compares only that default for it.
ReplayHeader SampleHeader()
{
    ReplayHeader h;
    h.gameVersion = "9.8.7";
    h.seed = 0xFEDCBA9876543210ull;
    h.window = true;
    h.languageGiven = true;
    h.screenWidth = 1080;
    h.screenHeight = 2340;
    h.language = "pt-br";
    h.adsMode = 2;
    h.gamesMode = 1;
    h.clockStart = -1234567890123ll;
    // The quarter second has an exact binary form, so the test can compare the offset with plain
    // equality.
    h.clockOffsetSeconds = -86400.25;
    // One preference each of int, float and string. The read-back test picks them by place 0, 1
    // and 2 and by type, so a new entry belongs at the end. Negative zero and the quotes with a
    // newline are values that a detour through text could lose.
    h.prefs = {{"PlayerDiamonds", -7}, {"Volume", -0.0f}, {"Skin", std::string("cat \"7\"\n")}};
    return h;
}

// Builds an input record of the given event kind. Arguments that a kind has no use for are still
// stored in the record, and ExpectSameRecord decides which of them have to survive the file.
ReplayRecord Input(EventKind kind, std::int64_t finger, float x, float y, int button = 0,
                   engine::KeyCode key = engine::KeyCode::None)
{
    ReplayRecord r;
    r.kind = Kind::Input;
    r.event.kind = kind;
    r.event.finger = finger;
    r.event.position = {x, y};
    r.event.button = button;
    r.event.key = key;
    return r;
}

// Builds a record that is not an input. Focus and Screen keep their data in flag, width and
// height, which the caller sets afterwards.
ReplayRecord Of(Kind kind, std::uint64_t count = 0, double seconds = 0.0)
{
    ReplayRecord r;
    r.kind = kind;
    r.count = count;
    r.seconds = seconds;
    return r;
}

// Gives 23 records that end with End. The counts agree with each other: the Frames records add up
// to 3 + 1 + 100000 = 100004, which is also the count in End, and the better of the two finished
// runs scored 41. The tests expect these numbers, so a change here has to be carried over to them.
std::vector<ReplayRecord> SampleRecords()
{
    ReplayRecord focus = Of(Kind::Focus);
    focus.flag = true;
    ReplayRecord screen = Of(Kind::Screen);
    screen.width = 540;
    screen.height = 960;
    return {Of(Kind::FrameTime, 0, 1.0 / 60.0),
            Of(Kind::Frames, 3),
            Of(Kind::FrameTime, 0, 185 * 0.0001),  // a window's frame in tenths of a millisecond
            Of(Kind::Frames, 1),
            Input(EventKind::FingerDown, 0x5C0000000000, 300.0f, 700.0f),
            Input(EventKind::FingerMove, 0x5C0000000000, 283.333344f, -0.5f),
            Input(EventKind::FingerUp, std::numeric_limits<std::int64_t>::min(), -12.0f, 1e7f),
            Input(EventKind::MouseDown, 0, 1.0f, 2.0f, 2),
            Input(EventKind::MouseMove, 0, 3.5f, 4.0f),
            Input(EventKind::MouseUp, 0, 5.0f, 6.0f, 1),
            Input(EventKind::KeyDown, 0, 0.0f, 0.0f, 0, engine::KeyCode::Escape),
            Input(EventKind::KeyUp, 0, 0.0f, 0.0f, 0, engine::KeyCode::Escape),
            Input(EventKind::CancelAll, 0, 0.0f, 0.0f),
            focus,
            Of(Kind::ClockMove, 0, -3600.125),
            Of(Kind::Action, static_cast<std::uint64_t>(ReplayAction::SkipTutorial)),
            screen,
            Of(Kind::TallyStart),
            Of(Kind::LoadSlices, 7),
            Of(Kind::Frames, 100000),
            Of(Kind::RunEnd, 41),
            Of(Kind::RunEnd, 12),
            Of(Kind::End, 100004)};
}

// The start and the records, the records split over chunks of `perChunk`.
std::vector<std::uint8_t> Encode(const ReplayHeader& header,
                                 const std::vector<ReplayRecord>& records, std::size_t perChunk = 4)
{
    std::vector<std::uint8_t> file;
    ReplayFile::WriteStart(header, file);
    std::vector<std::uint8_t> payload;
    // Declared outside the loop, so the same variable goes through the whole recording and is not
    // reset where a new chunk begins.
    std::int64_t finger = 0;
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        ReplayFile::WriteRecord(records[i], finger, payload);
        // Closes a chunk after every perChunk records and once more after the last record, so a
        // remainder is not lost. 23 records with perChunk 4 give five chunks of four and one of
        // three. An empty list writes no chunk at all, and perChunk must not be zero because it is
        // the divisor.
        if ((i + 1) % perChunk == 0 || i + 1 == records.size())
        {
            ReplayFile::WriteChunk(payload, file);
            // Without this the next chunk would begin with the records already written.
            payload.clear();
        }
    }
    return file;
}

// Parses a whole byte vector and drops the reason text. The test of refusals calls
// ReplayFile::Parse itself because it checks that text.
Status Parse(const std::vector<std::uint8_t>& bytes, Recording& out)
{
    std::string why;
    return ReplayFile::Parse(bytes.data(), bytes.size(), out, why);
}

// Compares the bytes instead of the values, so 0.0f and -0.0f count as different, which == would
// miss.
bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Takes the expected record as a and the parsed one as b. For an input only the fields that its
// event kind uses are compared; for other kinds count, seconds, flag and size are compared even
// where they hold defaults. A failed ASSERT leaves only this helper, so the calling test goes on
// with the next record.
void ExpectSameRecord(const ReplayRecord& a, const ReplayRecord& b, std::size_t i)
{
    SCOPED_TRACE("record " + std::to_string(i));
    ASSERT_EQ(a.kind, b.kind);
    if (a.kind == Kind::Input)
    {
        EXPECT_EQ(a.event.kind, b.event.kind);
        const bool finger = a.event.kind == EventKind::FingerDown ||
                            a.event.kind == EventKind::FingerMove ||
                            a.event.kind == EventKind::FingerUp;
        if (finger)
        {
            EXPECT_EQ(a.event.finger, b.event.finger);
        }
        // Key events and CancelAll are not held to a position, while finger and mouse events must
        // return theirs bit for bit.
        if (a.event.kind != EventKind::KeyDown && a.event.kind != EventKind::KeyUp &&
            a.event.kind != EventKind::CancelAll)
        {
            EXPECT_TRUE(SameBits(a.event.position.x, b.event.position.x));
            EXPECT_TRUE(SameBits(a.event.position.y, b.event.position.y));
        }
        // Checked for each input kind: an event without a key has to come back with KeyCode::None.
        EXPECT_EQ(a.event.key, b.event.key);
        // MouseMove is left out, so a button given with a move is not required to survive.
        if (a.event.kind == EventKind::MouseDown || a.event.kind == EventKind::MouseUp)
        {
            EXPECT_EQ(a.event.button, b.event.button);
        }
        return;
    }
    EXPECT_EQ(a.count, b.count);
    // Compared as bytes, so a frame time such as 1.0 / 60.0 must return without any rounding.
    EXPECT_EQ(std::memcmp(&a.seconds, &b.seconds, sizeof a.seconds), 0);
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
}

TEST(ReplayFile, EveryRecordAndTheWholeHeaderReadBackExactlyAsWritten)
{
    const ReplayHeader h = SampleHeader();
    const std::vector<ReplayRecord> records = SampleRecords();
    Recording out;
    // Uses the default of four records per chunk, so the 23 records also cross chunk borders on
    // their way.
    ASSERT_EQ(Parse(Encode(h, records), out), Status::Ok);
    EXPECT_EQ(out.header.gameVersion, h.gameVersion);
    EXPECT_EQ(out.header.seed, h.seed);
    EXPECT_EQ(out.header.window, h.window);
    EXPECT_EQ(out.header.startupScene, h.startupScene);
    EXPECT_EQ(out.header.languageGiven, h.languageGiven);
    EXPECT_EQ(out.header.screenWidth, h.screenWidth);
    EXPECT_EQ(out.header.screenHeight, h.screenHeight);
    EXPECT_EQ(out.header.language, h.language);
    EXPECT_EQ(out.header.adsMode, h.adsMode);
    EXPECT_EQ(out.header.gamesMode, h.gamesMode);
    EXPECT_EQ(out.header.clockStart, h.clockStart);
    EXPECT_EQ(out.header.clockOffsetSeconds, h.clockOffsetSeconds);
    ASSERT_EQ(out.header.prefs.size(), h.prefs.size());
    for (std::size_t i = 0; i < h.prefs.size(); ++i)
    {
        EXPECT_EQ(out.header.prefs[i].first, h.prefs[i].first);
        // Compares which type the variant holds; the values follow below, one std::get for each
        // type.
        EXPECT_EQ(out.header.prefs[i].second.index(), h.prefs[i].second.index());
    }
    EXPECT_EQ(std::get<int>(out.header.prefs[0].second), -7);
    // Plain equality would accept 0.0f for -0.0f, so the sign bit is asked for directly.
    EXPECT_TRUE(std::signbit(std::get<float>(out.header.prefs[1].second)));
    EXPECT_EQ(std::get<std::string>(out.header.prefs[2].second), "cat \"7\"\n");
    ASSERT_EQ(out.records.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        ExpectSameRecord(records[i], out.records[i], i);
    EXPECT_EQ(out.frames, 100004);
    // The run of 12 comes after the run of 41, so this fails if the last score is taken instead of
    // the highest.
    EXPECT_EQ(out.bestScore, 41);
    // The sample closes with an End record, so the recording counts as complete.
    EXPECT_FALSE(out.cutShort);
}

// A killed game leaves a file cut anywhere: it reads as the chunks before
// the cut, never more, and only a cut inside the header refuses it.
TEST(ReplayFile, AFileCutAtAnyByteReadsAsItsWholeChunks)
{
    // Three records per chunk split the 23 records into seven full chunks and a last one of two.
    const std::vector<std::uint8_t> whole = Encode(SampleHeader(), SampleRecords(), 3);
    Recording full;
    ASSERT_EQ(Parse(whole, full), Status::Ok);
    std::vector<std::uint8_t> start;
    // Written alone only to learn its length: a cut shorter than this must be refused, and from
    // exactly this length on the file must parse, at first with no whole chunk behind the header.
    ReplayFile::WriteStart(SampleHeader(), start);
    long long lastFrames = 0;
    std::size_t lastRecords = 0;
    // Stops one byte short of the whole file, so the last chunk is incomplete in every cut. That
    // is why the record count below can always be a multiple of three although the last chunk
    // holds two.
    for (std::size_t n = 0; n < whole.size(); ++n)
    {
        SCOPED_TRACE("cut at " + std::to_string(n));
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(n));
        Recording out;
        const Status status = Parse(cut, out);
        if (n < start.size())
        {
            EXPECT_NE(status, Status::Ok);
            continue;
        }
        ASSERT_EQ(status, Status::Ok);
        EXPECT_TRUE(out.cutShort);
        // An ASSERT, because the loop below uses the index of the cut recording on the full one
        // and would run past its end if more records came back.
        ASSERT_LE(out.records.size(), full.records.size());
        for (std::size_t i = 0; i < out.records.size(); ++i)
            ExpectSameRecord(full.records[i], out.records[i], i);
        // Whole chunks only: three records at a time, or none more.
        EXPECT_TRUE(out.records.size() % 3 == 0);
        // A longer cut may never yield less than a shorter one, in frames or in records.
        EXPECT_GE(out.frames, lastFrames);
        EXPECT_GE(out.records.size(), lastRecords);
        lastFrames = out.frames;
        lastRecords = out.records.size();
    }
    // The longest cut lacks one byte and so loses the last chunk whole: 21 of the 23 records
    // remain.
    EXPECT_LT(lastRecords, full.records.size());
}

// One way to spoil a good file: spoil changes the bytes in place, and expected is the status the
// parser must then give.
struct Refusal
{
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> spoil;
    Status expected;
};

// The bytes of a record chunk made of one tag and its fields, valid checksum.
void AppendChunk(std::vector<std::uint8_t>& file, std::vector<std::uint8_t> payload)
{
    ReplayFile::WriteChunk(payload, file);
}

// Each case spoils its own copy of one good file. Content that is not this format at all must give
// Foreign, while a recording with broken or impossible content must give Damaged. Chunks added
// through AppendChunk carry a valid checksum, so those cases reach the checks on the records
// themselves.
TEST(ReplayFile, WhatIsNotARecordingOfThisFormatOrDoesNotHoldIsRefused)
{
    const std::vector<Refusal> cases = {
        {"empty", [](auto& f) { f.clear(); }, Status::Foreign},
        {"text",
         [](auto& f) {
             f.assign({'d', 'r', 'a', 'g', ' ', '1'});
         },
         Status::Foreign},
        {"another magic", [](auto& f) { f[0] = 'X'; }, Status::Foreign},
        {"format 2", [](auto& f) { f[4] = 2; }, Status::Foreign},
        {"format 0", [](auto& f) { f[4] = 0; }, Status::Foreign},
        {"a byte of the last chunk changed", [](auto& f) { f[f.size() - 6] ^= 0x10; },
         Status::Damaged},
        {"a checksum changed", [](auto& f) { f.back() ^= 1; }, Status::Damaged},
        {"a byte of the header changed", [](auto& f) { f[8] ^= 0x01; }, Status::Damaged},
        {"an unknown tag", [](auto& f) { AppendChunk(f, {0x7E}); }, Status::Damaged},
        {"zero frames",
         [](auto& f) {
             AppendChunk(f, {0x01, 0x00});
         },
         Status::Damaged},
        {"a focus that is neither",
         [](auto& f) {
             AppendChunk(f, {0x20, 0x02});
         },
         Status::Damaged},
        {"an unknown action",
         [](auto& f) {
             AppendChunk(f, {0x22, 0x09});
         },
         Status::Damaged},
        {"a key past the table",
         [](auto& f) {
             AppendChunk(f, {0x16, 0x7F});
         },
         Status::Damaged},
        {"a record cut inside its chunk",
         [](auto& f) {
             AppendChunk(f, {0x02, 0x00, 0x00});
         },
         Status::Damaged},
        {"a varint that never ends",
         [](auto& f) {
             // Ten bytes in a row have the continuation bit set. At seven bits each that is
             // already 70 bits, more than a 64-bit value can take, so reading has to stop with an
             // error although more bytes follow.
             AppendChunk(f,
                         {0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
         },
         Status::Damaged},
        {"a chunk of a gigabyte",
         [](auto& f)
         {
             // As a varint this length is 4 << 28 = 1073741824, since the first four bytes add
             // only zero bits.
             const std::uint8_t len[] = {0x80, 0x80, 0x80, 0x80, 0x04};
             f.insert(f.end(), len, len + 5);
             // Only 16 bytes follow the huge length. A chunk that runs past the end of the file
             // otherwise reads as a cut, but a length like this one must be refused as damage.
             f.resize(f.size() + 16, 0);
         },
         Status::Damaged},
        {"records after the end",
         [](auto& f)
         {
             // Both chunks are valid on their own; only their order, with something following the
             // end, makes the file wrong.
             AppendChunk(f, {0x3F, 0x05});
             AppendChunk(f, {0x01, 0x05});
         },
         Status::Damaged},
    };
    // A file still being written (no end yet), so the spoiled chunks count.
    std::vector<ReplayRecord> records = SampleRecords();
    records.pop_back();
    const std::vector<std::uint8_t> good = Encode(SampleHeader(), records);
    Recording plain;
    // Shows that the file parses before it is spoiled, so a refusal below comes from the change
    // and not from the dropped End record.
    ASSERT_EQ(Parse(good, plain), Status::Ok);
    for (const Refusal& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that one case's damage does not reach the next.
        std::vector<std::uint8_t> bytes = good;
        c.spoil(bytes);
        Recording out;
        std::string why;
        EXPECT_EQ(ReplayFile::Parse(bytes.data(), bytes.size(), out, why), c.expected);
        EXPECT_FALSE(why.empty());
    }
}

// Covers two ways to fail before any bytes can be judged. A folder is the less obvious one, since
// on some systems it can be opened like a file and only reading from it fails.
TEST(ReplayFile, AMissingFileOrAFolderIsUnreadable)
{
    Recording out;
    std::string why;
    EXPECT_EQ(ReplayFile::Load("/nonexistent/run.thr", out, why), Status::Unreadable);
    EXPECT_EQ(ReplayFile::Load(".", out, why), Status::Unreadable);
}

}  // namespace
}  // namespace game
