/*
 * Sends one datagram and waits for one reply, all on the thread that calls run. A prepared request
 * resolves its host, connects a socket, sends the payload and then polls in short slices until a
 * reply, a socket error, the deadline or a cancel ends the wait. The cancelled flag is the one
 * field that changes after construction, and it is atomic so that another thread can set it.
 * Network failures come back as a status with a text, not as exceptions.
 */
#include "engine/platform/posix_udp_exchange.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <netinet/in.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// A cancelled wait is noticed within this many milliseconds.
constexpr int kPollSliceMs = 50;
// Larger than any time-server reply; a longer datagram is cut, not refused.
constexpr std::size_t kReceiveBufferSize = 2048;

// Owns the descriptor, so that each return from run closes it. Copying is disabled because two
// owners would close the same number twice.
class Socket {
  public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

// Compares family, port and address field by field, because the rest of a socket address may
// differ for the same peer. Both sides are in network byte order, so no conversion is needed. The
// length check makes sure the fields compared were really filled in by recvfrom.
bool SamePeer(const sockaddr_storage& from, socklen_t fromLength, const addrinfo& server) {
    if (from.ss_family != server.ai_family) return false;
    if (from.ss_family == AF_INET) {
        const auto& a = reinterpret_cast<const sockaddr_in&>(from);
        const auto& b = *reinterpret_cast<const sockaddr_in*>(server.ai_addr);
        return fromLength >= sizeof(sockaddr_in) && a.sin_port == b.sin_port &&
               a.sin_addr.s_addr == b.sin_addr.s_addr;
    }
    if (from.ss_family == AF_INET6) {
        const auto& a = reinterpret_cast<const sockaddr_in6&>(from);
        const auto& b = *reinterpret_cast<const sockaddr_in6*>(server.ai_addr);
        return fromLength >= sizeof(sockaddr_in6) && a.sin6_port == b.sin6_port &&
               std::memcmp(&a.sin6_addr, &b.sin6_addr, sizeof(in6_addr)) == 0;
    }
    return false;
}

// Takes the code as an argument so that errno is read before building the text can change it.
std::string SystemError(const char* what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

class PosixUdpRequest : public UdpRequest {
  public:
    PosixUdpRequest(std::string host, int port) : host_(std::move(host)), port_(port) {}

    UdpReply run(const std::vector<std::uint8_t>& payload,
                 std::chrono::milliseconds timeout) override {
        UdpReply reply;
        // A cancel that comes before run stops it without a lookup. Nothing clears the flag, so a
        // cancelled request stays cancelled.
        if (cancelled_.load()) return Fail(UdpReply::Status::Cancelled, "cancelled");

        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_DGRAM;
        addrinfo* found = nullptr;
        const std::string service = std::to_string(port_);
        const int lookup = ::getaddrinfo(host_.c_str(), service.c_str(), &hints, &found);
        if (lookup != 0 || found == nullptr)
            return Fail(UdpReply::Status::OpenFailed,
                        "cannot resolve " + host_ + ": " + ::gai_strerror(lookup));
        // Frees the whole address list on each later return. The server reference points into that
        // list, so the list must live until the last SamePeer call.
        std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, &::freeaddrinfo);
        const addrinfo& server = *found;

        Socket socket(
            ::socket(server.ai_family, server.ai_socktype | SOCK_CLOEXEC, server.ai_protocol));
        if (socket.fd() < 0)
            return Fail(UdpReply::Status::OpenFailed, SystemError("socket", errno));
        // Connecting binds an ephemeral local port and makes the kernel drop datagrams from any
        // other address or port.
        if (::connect(socket.fd(), server.ai_addr, server.ai_addrlen) != 0)
            return Fail(UdpReply::Status::OpenFailed, SystemError("connect", errno));

        const ssize_t sent = ::send(socket.fd(), payload.data(), payload.size(), MSG_NOSIGNAL);
        if (sent < 0) return Fail(UdpReply::Status::SendFailed, SystemError("send", errno));
        if (static_cast<std::size_t>(sent) != payload.size())
            return Fail(UdpReply::Status::SendFailed, "send: the request went out incomplete");

        // The timeout counts from here, so the time taken by the host lookup is not part of it.
        // The steady clock keeps the deadline in place when the system time is changed.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::vector<std::uint8_t> buffer(kReceiveBufferSize);
        // Each pass checks the flag and the time left again, so an interrupted poll, an empty
        // slice or a foreign datagram leads to another wait without moving the deadline.
        while (true) {
            if (cancelled_.load()) return Fail(UdpReply::Status::Cancelled, "cancelled");
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd waitFor{socket.fd(), POLLIN, 0};
            // Waits for the shorter of the slice and the time left: with a timeout of 120 ms the
            // waits are about 50, 50 and 20 ms.
            const int ready = ::poll(
                &waitFor, 1, static_cast<int>(std::min<long long>(left.count(), kPollSliceMs)));
            if (ready < 0) {
                if (errno == EINTR) continue;
                return Fail(UdpReply::Status::ReceiveFailed, SystemError("poll", errno));
            }
            if (ready == 0) continue;
            sockaddr_storage from{};
            socklen_t fromLength = sizeof(from);
            // Poll may announce a datagram that the kernel then drops, for example for a bad
            // checksum. Without MSG_DONTWAIT the read could then block past the deadline and miss
            // a cancel.
            const ssize_t got = ::recvfrom(socket.fd(), buffer.data(), buffer.size(), MSG_DONTWAIT,
                                           reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (got < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
                // A connected socket also reports a refused port here, so run can fail well before
                // the timeout.
                return Fail(UdpReply::Status::ReceiveFailed, SystemError("receive", errno));
            }
            // The connected socket already filters by sender; this check keeps that promise on
            // systems that deliver anyway.
            if (!SamePeer(from, fromLength, server)) continue;
            reply.status = UdpReply::Status::Received;
            // An empty datagram counts as a reply too: got is 0 and bytes ends up empty.
            reply.bytes.assign(buffer.begin(), buffer.begin() + got);
            return reply;
        }
        return Fail(UdpReply::Status::TimedOut, "no reply from " + host_ + " within " +
                                                    std::to_string(timeout.count()) + " ms");
    }

    // Sets the flag and returns without waiting for run to end; run sees it at its next check.
    void cancel() override { cancelled_.store(true); }

  private:
    static UdpReply Fail(UdpReply::Status status, std::string error) {
        UdpReply reply;
        reply.status = status;
        reply.error = std::move(error);
        return reply;
    }

    std::string host_;
    int port_;
    std::atomic<bool> cancelled_{false};
};

}  // namespace

// Neither looks up the host nor opens a socket, so an unknown host shows up only as OpenFailed
// from run.
std::shared_ptr<UdpRequest> PosixUdpExchange::prepare(const std::string& host, int port) {
    return std::make_shared<PosixUdpRequest>(host, port);
}

}  // namespace engine
