/*
 * Turns a wall-clock instant into a local calendar date, with the instant read from the system or
 * set by hand. The date logic takes the instant and the offset from the clock's virtual methods,
 * so both kinds of clock share it.
 */
#include "engine/device_clock.h"

#include <ctime>

namespace engine {
namespace {

// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's civil_from_days).
LocalDate civilFromDays(long long z) {
    // Counts from 0000-03-01 instead, so that a leap day falls at the end of its year.
    z += 719468;
    // The subtraction makes the division round down for negative z, which keeps doe within
    // 0..146096.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March, so January and February (mp 10 and 11) belong to the next calendar
    // year. Day 0 gives doe 135080, yoe 369, doy 306 and mp 10, hence 1970-01-01.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Rounds down, not towards zero: second -1 falls on day -1 (1969-12-31), where plain division
// would give day 0.
long long floorDiv(long long a, long long b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

LocalDate DeviceClock::localDate() const {
    return localDateAt(utcNow());
}

LocalDate DeviceClock::localDateAt(TimePoint at) const {
    const long long utc =
        std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count();
    const long long local = utc + utcOffsetSeconds(at);
    return civilFromDays(floorDiv(local, 86400));
}

double DeviceClock::unixSeconds() const {
    return std::chrono::duration<double>(utcNow().time_since_epoch()).count();
}

DeviceClock::TimePoint SystemDeviceClock::utcNow() const {
    return std::chrono::system_clock::now();
}

long SystemDeviceClock::utcOffsetSeconds(TimePoint at) const {
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    // Local time counts as UTC when the conversion fails.
    if (localtime_r(&t, &local) == nullptr) return 0;
    // timegm reads the local broken-down time as if it were UTC; the difference is the offset.
    return static_cast<long>(timegm(&local) - t);
}

void ManualDeviceClock::advance(double seconds) {
    // Rounds to the nearest clock tick, so a fraction stored slightly low does not lose a whole
    // tick; negative seconds move the clock back.
    now_ += std::chrono::round<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
}

DeviceClock::TimePoint ManualDeviceClock::fromUnix(double seconds) {
    return TimePoint(std::chrono::round<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds)));
}

}  // namespace engine
