#pragma once

#include <chrono>

namespace engine {

struct LocalDate {
    int year = 1970, month = 1, day = 1;
    bool operator==(const LocalDate&) const = default;
};

// The device's wall clock. Game code never reads the system clock itself.
class DeviceClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~DeviceClock() = default;
    virtual TimePoint utcNow() const = 0;
    // Offset of local time from UTC at `at`, in seconds.
    virtual long utcOffsetSeconds(TimePoint at) const = 0;

    LocalDate localDate() const;
    LocalDate localDateAt(TimePoint at) const;
    double unixSeconds() const;
};

class SystemDeviceClock : public DeviceClock {
public:
    TimePoint utcNow() const override;
    long utcOffsetSeconds(TimePoint at) const override;
};

// A clock that tests set and advance by hand.
class ManualDeviceClock : public DeviceClock {
public:
    explicit ManualDeviceClock(TimePoint start = fromUnix(1'700'000'000), long offsetSeconds = 0)
        : now_(start), offset_(offsetSeconds) {}
    TimePoint utcNow() const override { return now_; }
    long utcOffsetSeconds(TimePoint) const override { return offset_; }
    void set(TimePoint t) { now_ = t; }
    void setUnix(double seconds) { now_ = fromUnix(seconds); }
    void advance(double seconds);
    void setUtcOffset(long seconds) { offset_ = seconds; }

    static TimePoint fromUnix(double seconds);

private:
    TimePoint now_;
    long offset_;
};

}  // namespace engine
