#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/behaviour.h"
#include "engine/device_clock.h"
#include "engine/routine.h"

namespace engine {
class MainThreadQueue;
class UdpRequest;
struct UdpReply;
}  // namespace engine

// The network clock: one SNTP request to the time server of the settings ("time.server",
// "time.port", port 123 by default) per scene, and again on a resume after the real-time clock
// went back. The clock then runs on with the engine's real time. It falls back to the device's
// UTC time when no valid answer comes within 3 s of real time, and reads device UTC before the
// first answer too.
//
// A reply is believed only when it answers this request (it carries the request's transmit stamp
// as its originate stamp, a stamp made of the device time and random bits), comes from a
// synchronised server (leap indicator not 3, stratum 1 to 15, version 3 or 4, server mode), and
// lies within "time.max_offset_seconds" (a year by default) of the device clock.
//
// Threads: the request runs on one worker thread, which alone opens, uses and closes the socket
// and hands its outcome to the main thread through the world's main-thread queue. The main
// thread never touches the socket: at quit and when the object goes it only asks the worker to
// stop, and a late answer is dropped. No new request starts while a worker runs.
class NTPDate : public engine::Behaviour {
  public:
    using TimePoint = engine::DeviceClock::TimePoint;

    static inline NTPDate* Instance = nullptr;

    static constexpr int NTP_SERVER_PORT = 123;
    static constexpr int NTP_BUFFER_SIZE = 48;
    static constexpr int NTP_HEADER = 35;       // leap indicator 0, version 4, mode 3 (client)
    static constexpr float NTP_TIMEOUT = 3.0f;  // real seconds
    static constexpr long long kMaxOffsetSeconds = 365LL * 24 * 3600;

    static constexpr const char* kServerTimeLog = "NTP, Yes. NTP is using server time.";
    static constexpr const char* kDeviceTimeLog = "NTP, Oh. NTP is using device time.";

    // A time (network or device) has been set.
    bool isTimeInitialized = false;
    // The time set at the last sync, and the engine's real time then.
    TimePoint ntpDate{};
    double updateTime = 0;
    // The engine's real time when Date was last read.
    double lastSytemUptime = 0;
    // The datagram of the running request, once the worker has handed it over.
    std::vector<std::uint8_t> recivedTimeData;

    NTPDate();
    ~NTPDate() override;

    // The first instance wins and starts a request; a later copy destroys its own object.
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    std::string className() const override { return "NTPDate"; }

    // The network clock: the last synced time plus the real time since then; device UTC before
    // the first sync.
    TimePoint Date();
    // Starts one request unless one is running.
    void RefreshNetworkTimeAsync();
    // True from the start of a request until its worker has ended.
    bool threadRunning() const;

    // The transmit time of a server reply to the request that carried `sentStamp` (the 64-bit
    // transmit stamp of the request): at least 48 bytes, mode 4 (server), version 3 or 4, leap
    // indicator 0 to 2, stratum 1 to 15, `sentStamp` as the originate stamp and a non-zero
    // transmit stamp, whose seconds count from 1900 (era 0) when the top bit is set and from
    // 2036-02-07 06:28:16 UTC (era 1) when it is not. None for anything else, with the reason in
    // `why` when given.
    static std::optional<TimePoint> DecodeReply(const std::vector<std::uint8_t>& datagram,
                                                std::uint64_t sentStamp,
                                                std::string* why = nullptr);
    // The request's transmit stamp: the NTP seconds of `now` and, as the fraction, `noise`.
    static std::uint64_t RequestStamp(TimePoint now, std::uint32_t noise);

  private:
    // What the worker shares with the main thread; it outlives this object.
    struct Shared {
        std::atomic<bool> running{false};
        std::mutex mutex;
        engine::MainThreadQueue* queue = nullptr;  // cleared when the object goes
    };

    engine::Routine WaitForTime(long request);
    void OnReply(long request, const engine::UdpReply& reply);
    void SetTime(TimePoint time);
    void UseDeviceTime();
    TimePoint DeviceUtcNow() const;
    // Stops the worker's wait and lets it end on its own.
    void ReleaseWorker();

    // The reply's time when it is no more than the settings' bound away from the device clock.
    std::optional<TimePoint> WithinBound(TimePoint serverTime);

    std::shared_ptr<Shared> shared_;
    std::shared_ptr<engine::UdpRequest> udpClient;
    std::thread timeRequestThread;
    long requests_ = 0;
    long waitingFor_ = 0;  // the request whose answer is still wanted; 0 for none
    std::uint64_t sentStamp_ = 0;  // the transmit stamp of that request
    bool delivered_ = false;
};
