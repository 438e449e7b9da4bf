#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The outcome of one request-and-reply exchange over UDP.
struct UdpReply {
    enum class Status {
        Received,       // `bytes` holds the first datagram that came from the server
        OpenFailed,     // the host did not resolve, or no socket could be opened or connected
        SendFailed,     // the request did not go out whole
        ReceiveFailed,  // the system refused the receive (for instance: nothing listens there)
        TimedOut,       // nothing came from the server within the time-out
        Cancelled,      // cancel() was called before a reply came
    };
    Status status = Status::TimedOut;
    std::vector<std::uint8_t> bytes;
    std::string error;  // the reason, for every status but Received
};

// One exchange with one server, made on the main thread and run on a worker thread. The socket
// lives inside run() from open to close, so the thread that runs it is its only user; other
// threads can only ask it to stop through cancel().
class UdpRequest {
  public:
    virtual ~UdpRequest() = default;

    // Blocking. Resolves the host, opens a socket connected to the first address found (so that
    // only that address and port can answer), sends `payload`, and waits at most `timeout` for
    // one datagram from the server; datagrams from anywhere else are not taken. Runs once.
    virtual UdpReply run(const std::vector<std::uint8_t>& payload,
                         std::chrono::milliseconds timeout) = 0;
    // Any thread, any time: a waiting run() ends soon with Cancelled, a later one at once. The
    // host lookup itself cannot be cut short; the wait for the reply can.
    virtual void cancel() = 0;
};

// The network service for datagram exchanges (the time server).
class UdpExchange {
  public:
    virtual ~UdpExchange() = default;
    // Does no I/O. The request does not refer back to this service and may outlive it.
    virtual std::shared_ptr<UdpRequest> prepare(const std::string& host, int port) = 0;
};

}  // namespace engine
