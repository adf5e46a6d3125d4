// Saved dates and times: any text either parses to a real instant that
// writes and reads back to itself, or is refused; any instant written as
// text reads back unchanged; a countdown never writes past its buffer.
#include <cstring>

#include "FuzzCheck.h"
#include "platform/clock/CivilTime.h"
#include "platform/clock/DateTimeText.h"

namespace fuzz
{
namespace
{
using platform::DateTimeText;
using platform::Ticks;

// 9999-12-31T23:59:59.9999999Z, the last instant the text forms can name.
constexpr Ticks kMaxTicks = 253402300800LL * platform::TicksPerSecond - 1;

void CheckRoundTrip(Ticks instant)
{
    const std::string text = DateTimeText::ToIso8601Utc(instant);
    Ticks back = 0;
    FUZZ_CHECK(DateTimeText::ParseUtc(text, back));
    FUZZ_CHECK(back == instant);
}
}  // namespace

int DateTimeTextOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = AsText(data, size);
    Ticks parsed = 0;
    if (DateTimeText::ParseUtc(text, parsed))
    {
        FUZZ_CHECK(parsed >= platform::MinTicks && parsed <= kMaxTicks);
        FUZZ_CHECK(platform::CivilTime::FromTicks(parsed).IsValid());
        CheckRoundTrip(parsed);
    }
    Ticks raw = 0;
    std::memcpy(&raw, data, std::min(size, sizeof raw));
    const Ticks span = raw;
    if (raw < platform::MinTicks || raw > kMaxTicks)
        raw = platform::MinTicks +
              static_cast<Ticks>(static_cast<std::uint64_t>(raw) %
                                 static_cast<std::uint64_t>(kMaxTicks - platform::MinTicks));
    CheckRoundTrip(raw);

    char buffer[48];
    const std::size_t room = size > 8 ? data[8] % sizeof buffer : sizeof buffer;
    const std::size_t length = DateTimeText::FormatTimeSpan(span, buffer, room);
    FUZZ_CHECK(room == 0 || length < room);
    return 0;
}

}  // namespace fuzz
