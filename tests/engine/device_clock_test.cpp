/*
 * Checks how a clock turns Unix time and a zone offset into a local date, and that seeded random
 * ranges repeat and keep their bounds. Most clock checks set the time by hand; one reads the
 * system clock under a temporary TZ value.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>

#include "engine/device_clock.h"
#include "engine/random.h"

namespace {

TEST(DeviceClockTest, LocalDateFollowsTheOffset) {
    struct Case {
        double unixTime;
        long offset;
        engine::LocalDate date;
    };
    // The last row needs rounding down: -1 second belongs to the day before the epoch, while
    // truncating towards zero would give 1 January 1970.
    const Case cases[] = {
        {0, 0, {1970, 1, 1}},
        {1'700'000'000, 0, {2023, 11, 14}},         // 22:13:20 UTC
        {1'700'000'000, 2 * 3600, {2023, 11, 15}},  // past midnight east of UTC
        {1'709'164'800, -1, {2024, 2, 28}},         // one second before 29 Feb, local
        {1'709'164'800, 0, {2024, 2, 29}},
        {-1, 0, {1969, 12, 31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unixTime);
        engine::ManualDeviceClock clock(engine::ManualDeviceClock::fromUnix(c.unixTime), c.offset);
        EXPECT_EQ(clock.localDate(), c.date);
    }
}

TEST(DeviceClockTest, ManualClockMovesByHand) {
    engine::ManualDeviceClock clock;
    EXPECT_DOUBLE_EQ(clock.unixSeconds(), 1'700'000'000);
    clock.advance(0.25);
    clock.advance(3600);
    EXPECT_DOUBLE_EQ(clock.unixSeconds(), 1'700'003'600.25);
    clock.setUnix(86400 * 2 + 5);
    EXPECT_EQ(clock.localDate(), (engine::LocalDate{1970, 1, 3}));
}

TEST(DeviceClockTest, SystemClockReportsTheZoneOffset) {
    const char* old = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer; afterwards old only tells whether TZ
    // was set at all.
    const std::string saved = old ? old : "";
    setenv("TZ", "XYZ-3", 1);  // POSIX form: three hours east of UTC, no zone files needed
    tzset();
    engine::SystemDeviceClock clock;
    EXPECT_EQ(clock.utcOffsetSeconds(clock.utcNow()), 3 * 3600);
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(RandomTest, SeededRangesStayInBounds) {
    engine::Random a(42), b(42);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int x = a.range(3, 7);
        EXPECT_EQ(x, b.range(3, 7));
        ASSERT_GE(x, 3);
        ASSERT_LT(x, 7);
        seen.insert(x);
        const float f = a.rangeFloat(-1.5f, 2.5f);
        // The result is dropped, but the draw keeps b in step with a, so the next integers can be
        // compared.
        b.rangeFloat(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
    }
    // The upper bound is exclusive, leaving 3, 4, 5 and 6. Empty or reversed integer ranges return
    // the first argument.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(5, 2), 5);
    EXPECT_FLOAT_EQ(a.rangeFloat(2, 2), 2);
    const float reversed = a.rangeFloat(3, 1);
    EXPECT_GE(reversed, 1);
    EXPECT_LE(reversed, 3);
}

}  // namespace
