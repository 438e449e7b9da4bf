/*
 * Answers SNTP requests over loopback UDP from one background thread, shaping each reply by the
 * configured mode. The constructor binds the sockets before it starts the thread, so the port is
 * known and clients may send as soon as it returns. Serve then polls, reads a request, builds the
 * packet and sends it until the stop flag is set. config_ does not change once the thread runs, so
 * it is read without a lock, while the flag and the counters are atomic because threads share
 * them.
 */
#include "tools/sntp_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace {

constexpr std::size_t kPacketSize = 48;

int BoundLoopbackSocket(int port) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        // Saved first, because close may overwrite errno before the message is built.
        const int error = errno;
        ::close(fd);
        throw std::runtime_error(std::string("bind: ") + std::strerror(error));
    }
    return fd;
}

// Stores the most significant byte first, as the protocol needs: 0x01020304 becomes 01 02 03 04.
// `at` may be at most 44, since four bytes are filled.
void PutBigEndian(std::array<std::uint8_t, kPacketSize>& packet, std::size_t at,
                  std::uint32_t value) {
    packet[at] = static_cast<std::uint8_t>(value >> 24);
    packet[at + 1] = static_cast<std::uint8_t>(value >> 16);
    packet[at + 2] = static_cast<std::uint8_t>(value >> 8);
    packet[at + 3] = static_cast<std::uint8_t>(value);
}

}  // namespace

SntpTestServer::SntpTestServer(Config config) : config_(config) {
    socket_ = BoundLoopbackSocket(config_.port);
    // With a configured port of 0 the system picks one, so the real number is read back from the
    // socket.
    sockaddr_in bound{};
    socklen_t length = sizeof(bound);
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&bound), &length);
    port_ = ntohs(bound.sin_port);
    if (config_.mode == Mode::OtherPort) {
        // The destructor does not run when the constructor throws, so the first socket has to be
        // closed here.
        try {
            otherSocket_ = BoundLoopbackSocket(0);
        } catch (...) {
            ::close(socket_);
            throw;
        }
    }
    thread_ = std::thread([this] { Serve(); });
}

SntpTestServer::~SntpTestServer() {
    stop_.store(true);
    // The thread uses both sockets, so it must have ended before they are closed.
    if (thread_.joinable()) thread_.join();
    if (otherSocket_ >= 0) ::close(otherSocket_);
    ::close(socket_);
}

// Names match exactly, case included; without a match `mode` keeps its value.
bool SntpTestServer::ParseMode(const std::string& text, Mode& mode) {
    static const std::pair<const char*, Mode> kNames[] = {
        {"answer", Mode::Answer},        {"short", Mode::Short},   {"late", Mode::Late},
        {"other-port", Mode::OtherPort}, {"client", Mode::Client}, {"zero-stamp", Mode::ZeroStamp},
        {"silent", Mode::Silent},
    };
    for (const auto& [name, value] : kNames) {
        if (text == name) {
            mode = value;
            return true;
        }
    }
    return false;
}

void SntpTestServer::Serve() {
    std::array<std::uint8_t, 512> request{};
    while (!stop_.load()) {
        pollfd waitFor{socket_, POLLIN, 0};
        // Waits at most 20 ms at a time, so a stop is noticed even when no requests come.
        if (::poll(&waitFor, 1, 20) <= 0) continue;
        sockaddr_in client{};
        socklen_t clientLength = sizeof(client);
        const ssize_t got = ::recvfrom(socket_, request.data(), request.size(), 0,
                                       reinterpret_cast<sockaddr*>(&client), &clientLength);
        if (got < 0) continue;
        requests_.fetch_add(1);
        if (config_.mode == Mode::Silent) continue;

        // Starts zeroed: fields not set below go out as zero, and a request under 48 bytes has no
        // transmit stamp to copy.
        std::array<std::uint8_t, kPacketSize> reply{};
        const std::uint8_t mode = config_.mode == Mode::Client ? 3 : 4;
        // Leap takes the top two bits, version the next three, mode the lowest three: leap 0,
        // version 4 and mode 4 give 0x24.
        reply[0] = static_cast<std::uint8_t>(((config_.leap & 3) << 6) |
                                             ((config_.version & 7) << 3) | mode);
        reply[1] = static_cast<std::uint8_t>(config_.stratum);
        // The originate stamp is the request's transmit stamp, or one a byte off.
        if (got >= static_cast<ssize_t>(kPacketSize))
            std::copy(request.begin() + 40, request.begin() + 48, reply.begin() + 24);
        if (!config_.echoOriginate) reply[31] ^= 0x01;
        if (config_.mode != Mode::ZeroStamp) {
            // Receive and transmit stamps alike; the client reads the transmit stamp.
            PutBigEndian(reply, 32, config_.seconds);
            PutBigEndian(reply, 36, config_.fraction);
            PutBigEndian(reply, 40, config_.seconds);
            PutBigEndian(reply, 44, config_.fraction);
        }
        if (config_.mode == Mode::Late) {
            const auto until =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(config_.delayMs);
            // Sleeps in 5 ms slices so that the destructor need not wait out the whole delay.
            while (!stop_.load() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (stop_.load()) return;
        }
        const std::size_t size = config_.mode == Mode::Short ? kPacketSize - 1 : kPacketSize;
        const int from = config_.mode == Mode::OtherPort ? otherSocket_ : socket_;
        if (::sendto(from, reply.data(), size, 0, reinterpret_cast<sockaddr*>(&client),
                     clientLength) == static_cast<ssize_t>(size))
            replies_.fetch_add(1);
    }
}
