#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/ntp_date.h"
#include "core/time_manager.h"
#include "engine/log.h"
#include "engine/platform/posix_udp_exchange.h"
#include "tests/support/test_world.h"
#include "tools/sntp_server.h"

namespace {

using TimePoint = NTPDate::TimePoint;
using Mode = SntpTestServer::Mode;

// 2023-05-05 22:21:52.5 UTC as the time server sends it: seconds since 1900 and half a second.
constexpr std::uint32_t kSeconds2023 = 3892314112u;
constexpr std::uint32_t kHalfSecond = 1u << 31;
const TimePoint kTime2023 =
    TimePoint(std::chrono::seconds(1683325312)) + std::chrono::milliseconds(500);

TimePoint FromUnix(long long seconds) {
    return TimePoint(std::chrono::seconds(seconds));
}

double MsBetween(TimePoint a, TimePoint b) {
    return std::chrono::duration<double, std::milli>(a - b).count();
}

// The transmit stamp of the request these replies answer.
constexpr std::uint64_t kSent = 0xE5A1B2C3'0BADF00DULL;

std::vector<std::uint8_t> Reply(std::uint8_t first, std::uint32_t seconds, std::uint32_t fraction,
                                std::size_t size = 48, std::uint8_t stratum = 2,
                                std::uint64_t originate = kSent) {
    std::vector<std::uint8_t> bytes(size, 0);
    bytes[0] = first;
    if (size > 1) bytes[1] = stratum;
    for (int i = 0; i < 4 && size >= 48; ++i) {
        bytes[40 + i] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
        bytes[44 + i] = static_cast<std::uint8_t>(fraction >> (24 - 8 * i));
    }
    for (int i = 0; i < 8 && size >= 32; ++i)
        bytes[24 + i] = static_cast<std::uint8_t>(originate >> (56 - 8 * i));
    return bytes;
}

// Server replies as bytes: the header (leap indicator, version, mode, stratum), the answer to the
// request, the transmit stamp, the length, and the era of the seconds.
TEST(NtpReplyTest, OnlyAWholeServerReplyWithAStampGivesATime) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::optional<TimePoint> time;
    };
    std::vector<std::uint8_t> shortReply = Reply(0x24, kSeconds2023, kHalfSecond);
    shortReply.pop_back();
    const auto header = [](int leap, int version, int mode) {
        return static_cast<std::uint8_t>(leap << 6 | version << 3 | mode);
    };
    const Case cases[] = {
        {"2023", Reply(0x24, kSeconds2023, kHalfSecond), kTime2023},
        {"version 3 and a longer datagram", Reply(0x1C, kSeconds2023, kHalfSecond, 68), kTime2023},
        {"47 bytes", shortReply, std::nullopt},
        {"client mode", Reply(0x23, kSeconds2023, kHalfSecond), std::nullopt},
        {"broadcast mode", Reply(0x25, kSeconds2023, kHalfSecond), std::nullopt},
        {"zero stamp", Reply(0x24, 0, 0), std::nullopt},
        {"leap second due", Reply(header(1, 4, 4), kSeconds2023, kHalfSecond), kTime2023},
        {"not synchronised", Reply(header(3, 4, 4), kSeconds2023, kHalfSecond), std::nullopt},
        {"version 0", Reply(header(0, 0, 4), kSeconds2023, kHalfSecond), std::nullopt},
        {"version 2", Reply(header(0, 2, 4), kSeconds2023, kHalfSecond), std::nullopt},
        {"version 5", Reply(header(0, 5, 4), kSeconds2023, kHalfSecond), std::nullopt},
        {"kiss-of-death", Reply(0x24, kSeconds2023, kHalfSecond, 48, 0), std::nullopt},
        {"stratum 15", Reply(0x24, kSeconds2023, kHalfSecond, 48, 15), kTime2023},
        {"stratum 16", Reply(0x24, kSeconds2023, kHalfSecond, 48, 16), std::nullopt},
        {"answers another request",
         Reply(0x24, kSeconds2023, kHalfSecond, 48, 2, kSent ^ 1), std::nullopt},
        {"no originate stamp", Reply(0x24, kSeconds2023, kHalfSecond, 48, 2, 0), std::nullopt},
        // Top bit set: era 0, from 1900. Clear: era 1, from 2036-02-07 06:28:16 UTC.
        {"1968-01-20 03:14:08", Reply(0x24, 0x80000000u, 0), FromUnix(-61505152)},
        {"era 1 start", Reply(0x24, 0, 1u << 30),
         FromUnix(2085978496) + std::chrono::milliseconds(250)},
        {"2040", Reply(0x24, 120000000u, 0), FromUnix(2085978496LL + 120000000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_EQ(NTPDate::DecodeReply(c.bytes, kSent, &why), c.time);
        EXPECT_EQ(why.empty(), c.time.has_value()) << why;
    }
}

// The request's stamp: the device time's NTP seconds (era 0) and the noise as its fraction.
TEST(NtpReplyTest, TheRequestStampIsTheDeviceSecondsAndNoise) {
    EXPECT_EQ(NTPDate::RequestStamp(kTime2023, 0xDEADBEEF),
              (static_cast<std::uint64_t>(kSeconds2023) << 32) | 0xDEADBEEF);
}

SntpTestServer::Config Server(Mode mode, std::uint32_t seconds = kSeconds2023) {
    return {mode, seconds, kHalfSecond};
}

SntpTestServer::Config Header(int leap, int version, int stratum, bool echo = true) {
    SntpTestServer::Config config = Server(Mode::Answer);
    config.leap = leap;
    config.version = version;
    config.stratum = stratum;
    config.echoOriginate = echo;
    return config;
}

// A world with the real UDP service and a time server on a loopback port named in the settings.
class NtpDateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tw.world.services().provide<engine::UdpExchange>(
            std::make_shared<engine::PosixUdpExchange>());
    }

    NTPDate* StartWith(SntpTestServer::Config config) {
        server = std::make_unique<SntpTestServer>(config);
        tw.settings->set("time.server", "127.0.0.1");
        tw.settings->set("time.port", server->port());
        return tw.spawn<NTPDate>("NTPDate", nullptr);
    }

    // Waits in real time (the worker's time) while the predicate fails, at most `limit`.
    static bool WaitFor(const std::function<bool()>& predicate,
                        std::chrono::milliseconds limit = std::chrono::milliseconds(2000)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!predicate()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    TimePoint DeviceNow() const { return tw.clock->utcNow(); }

    TestWorld tw;
    std::unique_ptr<SntpTestServer> server;
};

// Version 3, a leap second announced, stratum 15 and a time half a year back are a good answer.
TEST_F(NtpDateTest, AnOlderOrDistantButSynchronisedServerIsBelieved) {
    for (const SntpTestServer::Config& config : {Header(0, 3, 2), Header(1, 4, 15)}) {
        TestWorld world;
        world.world.services().provide<engine::UdpExchange>(
            std::make_shared<engine::PosixUdpExchange>());
        SntpTestServer good(config);
        world.settings->set("time.server", "127.0.0.1");
        world.settings->set("time.port", good.port());
        NTPDate* ntp = world.spawn<NTPDate>("NTPDate", nullptr);
        ASSERT_TRUE(WaitFor([&] { return !ntp->threadRunning(); }));
        world.stepFrames(1);
        EXPECT_EQ(ntp->Date(), kTime2023) << "version " << config.version;
    }
}

TEST_F(NtpDateTest, AServerReplySetsTheNetworkClockWhichRunsOnWithRealTime) {
    NTPDate* ntp = StartWith({Mode::Answer, kSeconds2023, kHalfSecond});
    ASSERT_TRUE(WaitFor([&] { return !ntp->threadRunning(); }));
    tw.stepFrames(1);
    EXPECT_TRUE(engine::Log::contains("NTPDate --- NTP, Yes. NTP is using server time."));
    EXPECT_TRUE(ntp->isTimeInitialized);
    EXPECT_EQ(ntp->Date(), kTime2023);
    EXPECT_EQ(server->requests(), 1);

    tw.step(10);
    EXPECT_NEAR(MsBetween(ntp->Date(), kTime2023), 10000, 0.01);
    // Countdowns read the network clock, not the device's 2023-11-14.
    EXPECT_EQ(TimeManager::TimeStampToTimeElement(1683325312.5 + 10 + 3725),
              (STRUCT_timeElement{1, 2, 5}));
}

struct FallbackCase {
    const char* name;
    SntpTestServer::Config server;
    bool answersAtOnce;  // the worker ends with the reply; otherwise the 3 s wait runs out
};

class NtpFallback : public NtpDateTest, public ::testing::WithParamInterface<FallbackCase> {};

// Replies that are short, from another port, in client mode, without a stamp, from a server that
// is not synchronised or sends a kiss-of-death, of another version, answering another request,
// or more than a year from the device clock (2023-11-14) are not a time: the clock takes the
// device's UTC time and says so.
TEST_P(NtpFallback, AnInvalidReplyFallsBackToDeviceTime) {
    const FallbackCase& c = GetParam();
    NTPDate* ntp = StartWith(c.server);
    ASSERT_TRUE(WaitFor([&] { return server->replies() == 1; }));
    if (c.answersAtOnce) {
        ASSERT_TRUE(WaitFor([&] { return !ntp->threadRunning(); }));
        tw.stepFrames(1);
    } else {
        // Time for the datagram to reach the client; the client's socket does not take it.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        tw.step(2.9);
        EXPECT_FALSE(ntp->isTimeInitialized);
        EXPECT_TRUE(ntp->threadRunning());
        tw.step(0.15);
    }
    EXPECT_TRUE(engine::Log::contains("NTPDate --- NTP, Oh. NTP is using device time."));
    EXPECT_FALSE(engine::Log::contains("NTP, Yes."));
    // A reply that came is refused with its reason; one from another port never came.
    EXPECT_EQ(engine::Log::contains("NTPDate --- the time server's reply is refused: "),
              c.answersAtOnce);
    EXPECT_TRUE(ntp->isTimeInitialized);
    EXPECT_NEAR(MsBetween(ntp->Date(), DeviceNow()), 0, 1);
}

INSTANTIATE_TEST_SUITE_P(Replies, NtpFallback,
                         ::testing::Values(
                             FallbackCase{"Short", Server(Mode::Short), true},
                             FallbackCase{"ClientMode", Server(Mode::Client), true},
                             FallbackCase{"ZeroStamp", Server(Mode::ZeroStamp), true},
                             FallbackCase{"FromAnotherPort", Server(Mode::OtherPort), false},
                             FallbackCase{"NotSynchronised", Header(3, 4, 1), true},
                             FallbackCase{"KissOfDeath", Header(0, 4, 0), true},
                             FallbackCase{"Stratum16", Header(0, 4, 16), true},
                             FallbackCase{"Version0", Header(0, 0, 1), true},
                             FallbackCase{"Version5", Header(0, 5, 1), true},
                             FallbackCase{"AnswersAnotherRequest", Header(0, 4, 1, false), true},
                             // 2025-06-15 and 2022-06-15: over a year from the device clock.
                             FallbackCase{"YearsAhead", Server(Mode::Answer, 3958934400u), true},
                             FallbackCase{"OverAYearBack", Server(Mode::Answer, 3864326400u),
                                          true}),
                         [](const ::testing::TestParamInfo<FallbackCase>& info) {
                             return std::string(info.param.name);
                         });

// Before any answer the clock reads device UTC, never the zero date; silence for 3 s of real
// time falls back to it for good.
TEST_F(NtpDateTest, SilenceFallsBackToDeviceTimeAfterThreeSeconds) {
    NTPDate* ntp = StartWith({Mode::Silent});
    EXPECT_NEAR(MsBetween(ntp->Date(), DeviceNow()), 0, 1);
    ASSERT_TRUE(WaitFor([&] { return server->requests() == 1; }));
    tw.step(2.9);
    EXPECT_FALSE(engine::Log::contains("NTP, Oh."));
    EXPECT_NEAR(MsBetween(ntp->Date(), DeviceNow()), 0, 1);
    tw.step(0.15);
    EXPECT_TRUE(engine::Log::contains("NTPDate --- NTP, Oh. NTP is using device time."));
    tw.step(5);
    EXPECT_NEAR(MsBetween(ntp->Date(), DeviceNow()), 0, 1);
}

// A reply that comes after the wait gave up is not used, and no second request starts while
// the first worker still waits.
TEST_F(NtpDateTest, ALateReplyIsDroppedAndNoSecondRequestStartsMeanwhile) {
    NTPDate* ntp = StartWith({Mode::Late, kSeconds2023, kHalfSecond, 300});
    tw.step(3.05);
    ASSERT_TRUE(engine::Log::contains("NTP, Oh. NTP is using device time."));
    ASSERT_TRUE(ntp->threadRunning());
    ntp->RefreshNetworkTimeAsync();
    EXPECT_TRUE(engine::Log::contains("a time request is still running"));

    ASSERT_TRUE(WaitFor([&] { return !ntp->threadRunning(); }));
    tw.stepFrames(2);
    EXPECT_EQ(server->requests(), 1);
    EXPECT_FALSE(engine::Log::contains("NTP, Yes."));
    EXPECT_NEAR(MsBetween(ntp->Date(), DeviceNow()), 0, 1);
}

// Nothing listens on the port: the refused receive is logged and device time is used at once.
TEST_F(NtpDateTest, AClosedPortIsAReceiveErrorAndFallsBack) {
    int closedPort = 0;
    {
        SntpTestServer probe({Mode::Silent});
        closedPort = probe.port();
    }
    tw.settings->set("time.server", "127.0.0.1");
    tw.settings->set("time.port", closedPort);
    NTPDate* ntp = tw.spawn<NTPDate>("NTPDate", nullptr);
    ASSERT_TRUE(WaitFor([&] { return !ntp->threadRunning(); }));
    tw.stepFrames(1);
    EXPECT_TRUE(engine::Log::contains("NTPDate --- Cannot get time via NTP: receive:"));
    EXPECT_TRUE(engine::Log::contains("NTP, Oh. NTP is using device time."));
}

TEST_F(NtpDateTest, WithoutATimeServerOrNetworkTheDeviceTimeIsUsed) {
    tw.settings->set("time.server", "");
    NTPDate* ntp = tw.spawn<NTPDate>("NTPDate", nullptr);
    EXPECT_FALSE(ntp->threadRunning());
    EXPECT_TRUE(engine::Log::contains("Cannot open UDP port: no time server in the settings"));
    EXPECT_TRUE(engine::Log::contains("NTP, Oh. NTP is using device time."));
    EXPECT_NEAR(MsBetween(ntp->Date(), DeviceNow()), 0, 1);
}

// Quitting only asks the worker to stop; it closes its own socket and ends well before its
// 3 s receive time-out.
TEST_F(NtpDateTest, QuitStopsAWaitingWorkerPromptly) {
    NTPDate* ntp = StartWith({Mode::Silent});
    ASSERT_TRUE(WaitFor([&] { return server->requests() == 1; }));
    const auto asked = std::chrono::steady_clock::now();
    tw.world.quit();
    EXPECT_TRUE(WaitFor([&] { return !ntp->threadRunning(); }, std::chrono::milliseconds(1000)));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(1000));
}

// Only one instance asks; a resume asks again only after the real-time clock went back.
TEST_F(NtpDateTest, ASecondInstanceStaysOutAndAResumeAfterTheClockWentBackAsksAgain) {
    NTPDate* ntp = StartWith({Mode::Answer, kSeconds2023, kHalfSecond});
    ASSERT_TRUE(WaitFor([&] { return !ntp->threadRunning(); }));
    tw.stepFrames(1);
    tw.spawn<NTPDate>("Second", nullptr);
    EXPECT_EQ(NTPDate::Instance, ntp);

    ntp->Date();
    tw.world.pause(true);
    tw.world.pause(false);
    EXPECT_FALSE(ntp->threadRunning());

    ntp->lastSytemUptime = tw.world.time().realtimeSinceStartup() + 100;
    tw.world.pause(true);
    tw.world.pause(false);
    ASSERT_TRUE(WaitFor([&] { return server->requests() == 2; }));
    EXPECT_EQ(server->requests(), 2);
}

}  // namespace
