// The device clock and its text forms: calendar arithmetic across eras and
// leap days, the saved-date forms read back (old ones too), the countdown's
// time-span form, the offset a script moves, and local time through the
// device's zone.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "platform/clock/CivilTime.h"
#include "platform/clock/DateTimeText.h"
#include "platform/clock/DeviceClock.h"
#include "platform/clock/ManualClockSource.h"
#include "platform/clock/SystemClockSource.h"
#include "support/ScopedEnv.h"

namespace
{
using platform::CivilTime;
using platform::DateTimeText;
using platform::DeviceClock;
using platform::Ticks;
using platform::TicksPerSecond;

// Tests for the conversion between calendar fields and ticks, for the text forms of dates and time
// spans, and for the process-wide device clock. Expected values are mostly built from calendar
// fields by one helper, so the first test checks that helper's arithmetic against independent
// epoch seconds. The clock tests swap in a manual source, which makes readings exact, and the
// fixture resets the clock after each of them.
Ticks At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int fraction = 0)
{
    CivilTime c;
    c.year = y;
    c.month = mo;
    c.day = d;
    c.hour = h;
    c.minute = mi;
    c.second = s;
    c.fraction = fraction;
    return c.ToTicks();
}

TEST(CivilTime, CalendarReadingsRoundTripAcrossErasAndLeapDays)
{
    struct Case
    {
        int y, mo, d, h, mi, s, fraction;
        // Whole seconds since 1970, negative before it; the fraction is kept apart and counted in
        // ticks.
        long long epochSeconds;  // from `date -u -d ... +%s`
    };
    const Case cases[] = {
        {1970, 1, 1, 0, 0, 0, 0, 0},
        {2026, 12, 25, 8, 5, 9, 1234567, 1798185909},
        {2024, 2, 29, 23, 59, 59, 9999999, 1709251199},
        {2000, 3, 1, 0, 0, 0, 0, 951868800},
        {1969, 12, 31, 23, 59, 59, 0, -1},
        {1, 1, 1, 0, 0, 0, 0, -62135596800LL},
        {9999, 12, 31, 23, 59, 59, 0, 253402300799LL},
    };
    for (const Case& c : cases)
    {
        const Ticks t = At(c.y, c.mo, c.d, c.h, c.mi, c.s, c.fraction);
        // The fraction is added even to negative seconds, so it always counts forward from the
        // whole second. A second holds 10,000,000 ticks, which makes 9999999 the last tick before
        // the next one.
        EXPECT_EQ(t, c.epochSeconds * TicksPerSecond + c.fraction) << c.y << "-" << c.mo;
        const CivilTime back = CivilTime::FromTicks(t);
        EXPECT_EQ(back.year, c.y);
        EXPECT_EQ(back.month, c.mo);
        EXPECT_EQ(back.day, c.d);
        EXPECT_EQ(back.hour, c.h);
        EXPECT_EQ(back.minute, c.mi);
        EXPECT_EQ(back.second, c.s);
        EXPECT_EQ(back.fraction, c.fraction);
    }
    EXPECT_EQ(At(1, 1, 1), platform::MinTicks);
}

TEST(CivilTime, AZoneAheadOfUtcCanBeOnTheNextCalendarDay)
{
    // Nine hours on from 23:30 is 08:30 on 1 January 2027, so day, month and year all roll over
    // together.
    const Ticks lateEvening = At(2026, 12, 31, 23, 30);
    const CivilTime utc = CivilTime::FromTicks(lateEvening);
    const CivilTime tokyo = CivilTime::FromTicks(lateEvening, 9 * 3600);
    EXPECT_EQ(tokyo.year, 2027);
    EXPECT_EQ(tokyo.DayNumber() - utc.DayNumber(), 1);
    // ToTicks takes the zone offset off again, so both readings name the same instant.
    EXPECT_EQ(tokyo.ToTicks(), lateEvening);
}

TEST(DateTimeText, WritesIsoUtcWithTheFractionOnlyWhenThereIsOne)
{
    EXPECT_EQ(DateTimeText::ToIso8601Utc(At(2026, 12, 25, 8, 5, 9)), "2026-12-25T08:05:09Z");
    // 1230000 ticks are 0.1230000 s; the trailing zeros are dropped, leaving .123.
    EXPECT_EQ(DateTimeText::ToIso8601Utc(At(2026, 12, 25, 8, 5, 9, 1230000)),
              "2026-12-25T08:05:09.123Z");
    EXPECT_EQ(DateTimeText::ToIso8601Utc(platform::MinTicks), "0001-01-01T00:00:00Z");
    // 12:00 UTC less four and a half hours is 07:30; the half hour checks that the offset's
    // minutes are written too.
    CivilTime local = CivilTime::FromTicks(At(2026, 6, 1, 12), -(4 * 3600 + 30 * 60));
    EXPECT_EQ(DateTimeText::ToIso8601(local), "2026-06-01T07:30:00-04:30");
}

TEST(DateTimeText, ReadsTheSavedFormsBackAndRefusesEverythingElse)
{
    struct Case
    {
        const char* text;
        bool ok;
        Ticks expected;
    };
    const Ticks morning = At(2026, 12, 25, 8, 5, 9);
    // A zone offset is subtracted to reach UTC: 10:05:09+02:00 and 03:35:09-0430 both come to
    // 08:05:09. On the twelve-hour clock 12 AM is hour 0, so 12:05:09 AM lies eight hours before
    // the morning value, and 13 with PM is refused.
    const Case cases[] = {
        {"2026-12-25T08:05:09Z", true, morning},
        {"2026-12-25T08:05:09.1234567Z", true, morning + 1234567},
        {"2026-12-25T08:05:09.123456789Z", true, morning + 1234567},  // beyond ticks: dropped
        {"2026-12-25T10:05:09+02:00", true, morning},
        {"2026-12-25T03:35:09-0430", true, morning},
        {"2026-12-25 08:05:09", true, morning},  // the older form: UTC, no zone
        {"  2026-12-25 08:05:09  ", true, morning},
        {"12/25/2026 8:05:09 AM", true, morning},  // the month/day/year general form
        {"12/25/2026 8:05:09 PM", true, morning + 12 * 3600 * TicksPerSecond},
        {"12/25/2026 12:05:09 AM", true, morning - 8 * 3600 * TicksPerSecond},
        {"12/25/2026 08:05:09", true, morning},
        {"2024-02-29T00:00:00Z", true, At(2024, 2, 29)},
        {"2026-02-29T00:00:00Z", false, 0},  // no such day
        {"2026-13-01T00:00:00Z", false, 0},
        {"2026-12-25T24:00:00Z", false, 0},
        {"12/25/2026 13:05:09 PM", false, 0},
        {"2026-12-25T08:05Z", false, 0},
        {"2026-12-25T08:05:09Zjunk", false, 0},
        {"25.12.2026 08:05:09", false, 0},
        {"", false, 0},
        {"garbage", false, 0},
    };
    for (const Case& c : cases)
    {
        // A sentinel no case expects: a refused text must return false and also leave the caller's
        // value untouched.
        Ticks t = 42;
        EXPECT_EQ(DateTimeText::ParseUtc(c.text, t), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(t, c.ok ? c.expected : 42) << '"' << c.text << '"';
    }
}

TEST(DateTimeText, WhatItWritesItReadsBack)
{
    // Covers a single tick, which needs all seven fraction digits, the earliest date, the epoch
    // itself and a half second that is written shortened.
    for (const Ticks t : {At(2026, 12, 25, 8, 5, 9, 1), platform::MinTicks, Ticks{0},
                          At(2099, 1, 1, 0, 0, 0, 5000000)})
    {
        Ticks back = 0;
        ASSERT_TRUE(DateTimeText::ParseUtc(DateTimeText::ToIso8601Utc(t), back));
        EXPECT_EQ(back, t);
    }
}

TEST(DateTimeText, TimeSpansInTheConstantForm)
{
    struct Case
    {
        Ticks span;
        const char* text;
    };
    const Ticks hour = 3600 * TicksPerSecond;
    // Days appear only when there are some, followed by a dot: 27 hours become 1.03. Unlike the
    // ISO form, a fraction keeps all seven digits, so half a second is .5000000.
    const Case cases[] = {
        {8 * hour, "08:00:00"},
        {8 * hour + 1, "08:00:00.0000001"},
        {7 * hour + 5 * 60 * TicksPerSecond + 9 * TicksPerSecond, "07:05:09"},
        {0, "00:00:00"},
        {27 * hour + 3 * TicksPerSecond + 5000000, "1.03:00:03.5000000"},
        {-(2 * hour), "-02:00:00"},
        {400 * 24 * hour, "400.00:00:00"},
    };
    for (const Case& c : cases)
    {
        char text[40];
        const std::size_t n = DateTimeText::FormatTimeSpan(c.span, text, sizeof text);
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(n, std::string(c.text).size());
    }
    // Six bytes hold five characters and the terminator. The text is cut to fit, and the result is
    // the length written, 5, not the 8 the full text needs.
    char small[6];
    EXPECT_EQ(DateTimeText::FormatTimeSpan(8 * hour, small, sizeof small), 5u);
    EXPECT_STREQ(small, "08:00");
}

class DeviceClockTest : public ::testing::Test
{
protected:
    // The source and offset are static, and the manual sources are locals of the test bodies, so
    // without the reset a later test would inherit a pointer to a dead object.
    void TearDown() override { DeviceClock::Reset(); }
};

TEST_F(DeviceClockTest, ReadsTheSystemClockUntilASourceIsSet)
{
    // Bracketed by reads before and after, so a loaded machine's pause
    // between them cannot fail it. time() may read a tick behind the
    // precise clock: the second after the bracket is allowed.
    const std::time_t secondsBefore = std::time(nullptr);
    const Ticks before = platform::SystemClockSource().UtcNow();
    const Ticks now = DeviceClock::UtcNow();
    const Ticks after = platform::SystemClockSource().UtcNow();
    const std::time_t secondsAfter = std::time(nullptr);
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
    EXPECT_GE(now / TicksPerSecond, secondsBefore);
    EXPECT_LE(now / TicksPerSecond, secondsAfter + 1);

    platform::ManualClockSource manual(At(2030, 1, 1));
    // The clock is given the address only, so advancing the manual source afterwards shows in its
    // next reading.
    DeviceClock::SetSource(&manual);
    EXPECT_EQ(DeviceClock::UtcNow(), At(2030, 1, 1));
    manual.Advance(TicksPerSecond);
    EXPECT_EQ(DeviceClock::UtcDateTimeNow().second, 1);
}

TEST_F(DeviceClockTest, TheOffsetMovesEveryReadingAndAddsUp)
{
    platform::ManualClockSource manual(At(2030, 1, 1, 12));
    DeviceClock::SetSource(&manual);
    DeviceClock::SetOffsetSeconds(-3600.0);
    EXPECT_EQ(DeviceClock::UtcDateTimeNow().hour, 11);
    // MoveBy adds to the offset instead of replacing it: -3600 + 7200.5 = 3600.5 seconds, which
    // takes 12:00 to 13:00:00.5, a fraction of 5000000 ticks.
    DeviceClock::MoveBy(7200.5);
    EXPECT_DOUBLE_EQ(DeviceClock::OffsetSeconds(), 3600.5);
    EXPECT_EQ(DeviceClock::UtcNow(), At(2030, 1, 1, 13, 0, 0, 5000000));
    DeviceClock::Reset();
    EXPECT_DOUBLE_EQ(DeviceClock::OffsetSeconds(), 0.0);
}

TEST_F(DeviceClockTest, LocalTimeFollowsTheDevicesZoneWithSummerTime)
{
    // Half an hour before midnight UTC, so one hour of winter offset moves the local reading to
    // 00:30 on the 16th.
    platform::ManualClockSource manual(At(2026, 1, 15, 23, 30));
    DeviceClock::SetSource(&manual);
    {
        // A POSIX zone rule: central Europe, summer time from March to October.
        testsupport::ScopedEnv tz("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        // The C library keeps its own parsed copy of the zone; tzset makes it read TZ again.
        tzset();
        const CivilTime winter = DeviceClock::LocalNow();
        EXPECT_EQ(winter.utcOffsetSeconds, 3600);
        EXPECT_EQ(winter.day, 16);
        EXPECT_EQ(winter.hour, 0);
        EXPECT_EQ(winter.ToTicks(), At(2026, 1, 15, 23, 30));
        // The same rule gives two hours in July, so the offset has to be worked out for the
        // instant converted, not once for the zone.
        const CivilTime summer = DeviceClock::ToLocal(At(2026, 7, 15, 12));
        EXPECT_EQ(summer.utcOffsetSeconds, 7200);
        EXPECT_EQ(summer.hour, 14);
        EXPECT_EQ(DateTimeText::ToIso8601(summer), "2026-07-15T14:00:00+02:00");
    }
    // Run after the block, once the scoped variable's life is over, so that the library does not
    // keep the test's zone for later tests.
    tzset();
}

}  // namespace
