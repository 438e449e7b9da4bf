/*
 * Asks a time server for the time and keeps a clock running from the answer.
 * RefreshNetworkTimeAsync starts two things on the main thread: a worker that does the blocking
 * exchange and the WaitForTime routine that polls for its result. The worker posts its outcome to
 * the main-thread queue, where OnReply stores the datagram and sets delivered_. The routine then
 * decodes the datagram, compares it with the device clock and sets the time, or falls back to the
 * device's. Request numbers keep a late answer away from a newer wait, and the shared mutex guards
 * the queue pointer.
 */
#include "core/ntp_date.h"

#include <chrono>
#include <system_error>

#include "core/h_debug.h"
#include "engine/main_thread_queue.h"
#include "engine/settings.h"
#include "engine/singleton.h"
#include "engine/udp_exchange.h"
#include "engine/world.h"

namespace {

constexpr const char* kClass = "NTPDate";
// Seconds from 1900-01-01 to 1970-01-01, and the length of one era of the 32-bit seconds field.
constexpr long long kNtpToUnix = 2208988800;
constexpr long long kEraSeconds = 4294967296;

// Reads at..at + 3 without a range check, so the caller must have checked the length first, as
// DecodeReply does.
std::uint32_t BigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (static_cast<std::uint32_t>(bytes[at]) << 24) |
           (static_cast<std::uint32_t>(bytes[at + 1]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 8) | bytes[at + 3];
}

std::uint64_t BigEndian64(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (static_cast<std::uint64_t>(BigEndian32(bytes, at)) << 32) | BigEndian32(bytes, at + 4);
}

// Where the fields of a 48-byte SNTP packet sit.
constexpr std::size_t kOriginateAt = 24;
constexpr std::size_t kTransmitAt = 40;

// Lets each check in DecodeReply refuse in one return statement; the reason is dropped when the
// caller passed no `why`.
std::optional<NTPDate::TimePoint> Refuse(std::string* why, const std::string& reason) {
    if (why != nullptr) *why = reason;
    return std::nullopt;
}

}  // namespace

NTPDate::NTPDate() : shared_(std::make_shared<Shared>()) {}

NTPDate::~NTPDate() {
    ReleaseWorker();
}

void NTPDate::Awake() {
    if (!engine::claimSingleton(Instance, this)) return;
    if (!threadRunning()) RefreshNetworkTimeAsync();
}

void NTPDate::OnDestroy() {
    engine::releaseSingleton(Instance, this);
    ReleaseWorker();
}

void NTPDate::OnApplicationPause(bool paused) {
    if (paused) return;
    // Only a real-time clock that went back makes the running network clock wrong.
    if (isTimeInitialized && time().realtimeSinceStartup() < lastSytemUptime && !threadRunning())
        RefreshNetworkTimeAsync();
}

void NTPDate::OnApplicationQuit() {
    if (udpClient) udpClient->cancel();
}

bool NTPDate::threadRunning() const {
    return shared_->running.load();
}

// Adds the real time since the last sync: with updateTime 10 and a real time of 12.5, the result
// is ntpDate plus 2.5 s. Each read also records the real time, which OnApplicationPause compares
// on a resume to notice a clock that went back.
NTPDate::TimePoint NTPDate::Date() {
    const double now = time().realtimeSinceStartup();
    lastSytemUptime = now;
    if (!isTimeInitialized) return DeviceUtcNow();
    return ntpDate +
           std::chrono::round<TimePoint::duration>(std::chrono::duration<double>(now - updateTime));
}

void NTPDate::RefreshNetworkTimeAsync() {
    if (threadRunning()) {
        HDebug::Log(kClass, "a time request is still running; no second one");
        return;
    }
    // A worker that has ended is joined here, before its thread object is reused.
    if (timeRequestThread.joinable()) timeRequestThread.join();

    const auto* settings = world().services().find<engine::Settings>();
    const std::string host = settings ? settings->text("time.server") : "";
    // Device time in the seconds, random bits in the fraction: a reply must echo all of it.
    const TimePoint deviceNow = DeviceUtcNow();
    // Scales the random number to 32 bits and mixes in the low 32 bits of the device clock's tick
    // count.
    const auto noise = static_cast<std::uint32_t>(world().random().unit() * 4294967296.0) ^
                       static_cast<std::uint32_t>(deviceNow.time_since_epoch().count());
    sentStamp_ = RequestStamp(deviceNow, noise);
    const long long port =
        settings ? settings->integer("time.port", NTP_SERVER_PORT) : NTP_SERVER_PORT;
    auto* exchange = world().services().find<engine::UdpExchange>();
    std::string problem;
    if (host.empty())
        problem = "no time server in the settings (time.server)";
    else if (port < 1 || port > 65535)
        problem = "the time server's port " + std::to_string(port) + " is not a port";
    else if (exchange == nullptr)
        problem = "no network service in this world";
    // None of these cases starts a worker or a routine, so the device time is set here at once.
    if (!problem.empty()) {
        HDebug::Log(kClass, "Cannot open UDP port: " + problem);
        UseDeviceTime();
        return;
    }

    udpClient = exchange->prepare(host, static_cast<int>(port));
    // A fresh number for each request: OnReply and WaitForTime compare theirs with waitingFor_ to
    // see whether they are still current.
    const long request = ++requests_;
    waitingFor_ = request;
    delivered_ = false;
    recivedTimeData.clear();
    {
        std::lock_guard lock(shared_->mutex);
        shared_->queue = &world().mainThread();
    }
    // Set before the thread exists, so that threadRunning() holds at once and the worker's own
    // store(false) cannot be overwritten by a later true.
    shared_->running.store(true);
    // Started before the thread: if the thread cannot be created, nothing is ever delivered, and
    // this routine still ends at its timeout and sets the device time.
    StartRoutine(WaitForTime(request));
    try {
        // The worker captures copies and a handle but not `this`, because it may be detached and
        // outlive the object.
        timeRequestThread = std::thread(
            [shared = shared_, client = udpClient, request, self = handleAs<NTPDate>(),
             stamp = sentStamp_] {
                std::vector<std::uint8_t> packet(NTP_BUFFER_SIZE, 0);
                packet[0] = NTP_HEADER;
                // Writes the stamp with its highest byte first: i = 0 shifts by 56 into byte 40, i
                // = 7 shifts by 0 into byte 47. The server copies these eight bytes into its
                // originate field.
                for (int i = 0; i < 8; ++i)
                    packet[kTransmitAt + i] = static_cast<std::uint8_t>(stamp >> (56 - 8 * i));
                engine::UdpReply reply = client->run(
                    packet, std::chrono::milliseconds(static_cast<int>(NTP_TIMEOUT * 1000)));
                {
                    // Held through the post, so that ReleaseWorker cannot clear the queue pointer
                    // between the test and the call. The handle is resolved only when the posted
                    // call runs, by which time the object may be gone.
                    std::lock_guard lock(shared->mutex);
                    if (shared->queue != nullptr)
                        shared->queue->post([self, request, reply = std::move(reply)] {
                            if (NTPDate* ntp = self.get()) ntp->OnReply(request, reply);
                        });
                }
                // Cleared after the outcome is posted, so no new request can start before that.
                shared->running.store(false);
            });
    } catch (const std::system_error& e) {
        shared_->running.store(false);
        HDebug::Log(kClass, std::string("Cannot open UDP port: ") + e.what());
    }
}

void NTPDate::OnReply(long request, const engine::UdpReply& reply) {
    using Status = engine::UdpReply::Status;
    switch (reply.status) {
        case Status::OpenFailed:
            HDebug::Log(kClass, "Cannot open UDP port: " + reply.error);
            break;
        case Status::SendFailed:
        case Status::ReceiveFailed:
        case Status::TimedOut:
            HDebug::Log(kClass, "Cannot get time via NTP: " + reply.error);
            break;
        case Status::Received:
        case Status::Cancelled:
            break;
    }
    // An answer after the wait has given up is not used.
    if (request != waitingFor_) return;
    if (reply.status == Status::Received) recivedTimeData = reply.bytes;
    // Set for failures too: the wait then ends on the next check rather than at the timeout, and
    // the empty recivedTimeData leads to the device time.
    delivered_ = true;
}

engine::Routine NTPDate::WaitForTime(long request) {
    const double start = time().realtimeSinceStartup();
    while (!delivered_ && time().realtimeSinceStartup() - start < NTP_TIMEOUT) {
        co_await engine::wait::nextFrame();
        // Another request has taken over; it has its own routine, so this one leaves the shared
        // fields alone.
        if (waitingFor_ != request) co_return;
    }
    // From here on OnReply ignores an answer to this request, since request numbers start at 1.
    waitingFor_ = 0;
    std::string why;
    std::optional<TimePoint> serverTime =
        delivered_ && !recivedTimeData.empty() ? DecodeReply(recivedTimeData, sentStamp_, &why)
                                               : std::nullopt;
    // `why` is filled only when a datagram was decoded and refused; a timeout or a failed exchange
    // leaves it empty.
    if (!why.empty()) HDebug::Log(kClass, "the time server's reply is refused: " + why);
    if (serverTime) serverTime = WithinBound(*serverTime);
    if (!serverTime) {
        UseDeviceTime();
        co_return;
    }
    HDebug::Log(kClass, kServerTimeLog);
    // The network delay is not corrected for.
    SetTime(*serverTime);
}

std::optional<NTPDate::TimePoint> NTPDate::DecodeReply(const std::vector<std::uint8_t>& datagram,
                                                       std::uint64_t sentStamp, std::string* why) {
    // Must come before any field is read: the last byte used below is byte 47.
    if (datagram.size() < static_cast<std::size_t>(NTP_BUFFER_SIZE))
        return Refuse(why, std::to_string(datagram.size()) + " bytes");
    constexpr std::uint8_t kServerMode = 4;
    constexpr int kUnsynchronised = 3;
    constexpr int kLastStratum = 15;
    // The first byte packs three fields. A byte of 36 (binary 00 100 100) gives leap 0, version 4
    // and mode 4, which passes the checks below.
    const int leap = datagram[0] >> 6;
    const int version = (datagram[0] >> 3) & 0x07;
    const int mode = datagram[0] & 0x07;
    const int stratum = datagram[1];
    if (mode != kServerMode) return Refuse(why, "mode " + std::to_string(mode));
    if (version != 3 && version != 4) return Refuse(why, "version " + std::to_string(version));
    if (leap == kUnsynchronised) return Refuse(why, "the server is not synchronised");
    // Stratum 0 is a kiss-of-death (the server tells the client to go away), 16 unsynchronised.
    if (stratum == 0 || stratum > kLastStratum)
        return Refuse(why, "stratum " + std::to_string(stratum));
    if (BigEndian64(datagram, kOriginateAt) != sentStamp)
        return Refuse(why, "it does not answer this request");
    const std::uint32_t seconds = BigEndian32(datagram, kTransmitAt);
    const std::uint32_t fraction = BigEndian32(datagram, kTransmitAt + 4);
    // An all-zero transmit stamp means the server has no time to give.
    if (seconds == 0 && fraction == 0) return Refuse(why, "no transmit time");
    // The seconds field wraps every 2^32 s, so its top bit chooses the era. For example,
    // 3913056000 has the bit set and gives 3913056000 - 2208988800 = 1704067200, the start of 2024
    // in Unix time. A value with the bit clear gets 4294967296 added first.
    long long sinceEra0 = seconds;
    if ((seconds & 0x80000000u) == 0) sinceEra0 += kEraSeconds;
    const TimePoint whole{std::chrono::seconds(sinceEra0 - kNtpToUnix)};
    return whole + std::chrono::round<TimePoint::duration>(
                       std::chrono::duration<double>(fraction / 4294967295.0));
}

// Unix second 1704067200 becomes 3913056000 in the upper half, with the noise in the lower. The
// narrowing cast keeps the low 32 bits, so the count wraps into the next era just as DecodeReply
// expects.
std::uint64_t NTPDate::RequestStamp(TimePoint now, std::uint32_t noise) {
    const long long unix =
        std::chrono::floor<std::chrono::seconds>(now.time_since_epoch()).count();
    const auto seconds = static_cast<std::uint32_t>(static_cast<std::uint64_t>(unix + kNtpToUnix));
    return (static_cast<std::uint64_t>(seconds) << 32) | noise;
}

// The bound holds in both directions. The offset is cut to whole seconds before the comparison, so
// with the default of 31536000 an offset of 31536000.9 s still passes. Logs its own reason when it
// refuses.
std::optional<NTPDate::TimePoint> NTPDate::WithinBound(TimePoint serverTime) {
    const auto* settings = world().services().find<engine::Settings>();
    const long long bound =
        settings ? settings->integer("time.max_offset_seconds", kMaxOffsetSeconds)
                 : kMaxOffsetSeconds;
    const auto offset = std::chrono::duration_cast<std::chrono::seconds>(serverTime - DeviceUtcNow());
    if (std::chrono::abs(offset).count() <= bound) return serverTime;
    HDebug::Log(kClass, "the time server's reply is refused: it is " +
                            std::to_string(offset.count()) + " s from the device clock (at most " +
                            std::to_string(bound) + " s)");
    return std::nullopt;
}

// The date and the real time must be set together, because Date() adds the difference between
// them. The parameter hides the time() method, hence `this->`.
void NTPDate::SetTime(TimePoint time) {
    ntpDate = time;
    updateTime = this->time().realtimeSinceStartup();
    isTimeInitialized = true;
}

// Counts as a sync as well: from now on Date() runs on from this one reading with the engine's
// real time and no longer asks the device clock.
void NTPDate::UseDeviceTime() {
    SetTime(DeviceUtcNow());
    HDebug::Log(kClass, kDeviceTimeLog);
}

NTPDate::TimePoint NTPDate::DeviceUtcNow() const {
    const auto* clock = world().services().find<engine::DeviceClock>();
    if (clock == nullptr) {
        HDebug::Log(kClass, "no device clock in the world; reading 1970-01-01");
        return TimePoint{};
    }
    return clock->utcNow();
}

// Runs from both OnDestroy and the destructor, so it must bear being called twice: the second call
// finds no joinable thread and returns. The queue pointer is cleared before the cancel, so an
// outcome caused by the cancel is not posted.
void NTPDate::ReleaseWorker() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->queue = nullptr;
    }
    if (udpClient) udpClient->cancel();
    // A std::thread that is still joinable when destroyed ends the program, so the worker must be
    // either joined or detached here.
    if (!timeRequestThread.joinable()) return;
    // A worker that still waits (a host lookup cannot be cut short) ends on its own; it holds
    // only the shared state and its request.
    if (threadRunning())
        timeRequestThread.detach();
    else
        timeRequestThread.join();
}
