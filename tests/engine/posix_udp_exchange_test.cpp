/*
 * Checks one UDP request and its reply over real loopback sockets, with a small SNTP server in the
 * same process that answers, stays silent or replies from another port. A test prepares a request
 * for a port, calls run() and reads the outcome from the reply's status. run() blocks until a
 * reply, an error, the time-out or a cancel() from another thread.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "engine/platform/posix_udp_exchange.h"
#include "tools/sntp_server.h"

namespace {

using engine::UdpReply;
using Mode = SntpTestServer::Mode;
using std::chrono::milliseconds;

// An SNTP packet of 48 bytes; 0x23 means version 4, client mode. The server's answer starts with
// 0x24, version 4 in server mode.
const std::vector<std::uint8_t> kRequest = [] {
    std::vector<std::uint8_t> bytes(48, 0);
    bytes[0] = 0x23;
    return bytes;
}();

// The exchange dies when this returns, so the request must work without it.
std::shared_ptr<engine::UdpRequest> RequestTo(int port) {
    engine::PosixUdpExchange exchange;
    return exchange.prepare("127.0.0.1", port);
}

TEST(PosixUdpExchangeTest, TheServersReplyComesBackWhole) {
    SntpTestServer server({Mode::Answer, 3892314112u, 0});
    const UdpReply reply = RequestTo(server.port())->run(kRequest, milliseconds(1000));
    ASSERT_EQ(reply.status, UdpReply::Status::Received) << reply.error;
    ASSERT_EQ(reply.bytes.size(), 48u);
    EXPECT_EQ(reply.bytes[0], 0x24);
    // Byte 40 opens the transmit timestamp, big-endian seconds: 3892314112 is 0xE8000000.
    EXPECT_EQ(reply.bytes[40], 0xE8);
    EXPECT_EQ(server.requests(), 1);
}

// The socket is connected to the server: a datagram from another port of the same host is
// never taken, and the wait ends at its time-out.
TEST(PosixUdpExchangeTest, AReplyFromAnotherPortIsNotTaken) {
    SntpTestServer server({Mode::OtherPort, 3892314112u, 0});
    const UdpReply reply = RequestTo(server.port())->run(kRequest, milliseconds(300));
    EXPECT_EQ(reply.status, UdpReply::Status::TimedOut);
    // The server did send, so the time-out comes from the wrong sender port, not from silence.
    EXPECT_EQ(server.replies(), 1);
}

TEST(PosixUdpExchangeTest, NothingListeningIsAReceiveError) {
    int closedPort = 0;
    {
        SntpTestServer probe({Mode::Silent});
        // The port is free again once the scope ends, which leaves a number where nobody listens.
        closedPort = probe.port();
    }
    const UdpReply reply = RequestTo(closedPort)->run(kRequest, milliseconds(1000));
    EXPECT_EQ(reply.status, UdpReply::Status::ReceiveFailed);
    EXPECT_NE(reply.error.find("refused"), std::string::npos) << reply.error;
}

// The one test of the real 3 s time-out of the time request.
TEST(PosixUdpExchangeTest, SilenceEndsAtTheTimeOut) {
    SntpTestServer server({Mode::Silent});
    const auto start = std::chrono::steady_clock::now();
    const UdpReply reply = RequestTo(server.port())->run(kRequest, milliseconds(3000));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(reply.status, UdpReply::Status::TimedOut);
    EXPECT_NE(reply.error.find("3000 ms"), std::string::npos) << reply.error;
    EXPECT_GE(took, milliseconds(2990));
    EXPECT_LT(took, milliseconds(3500));
}

TEST(PosixUdpExchangeTest, CancelEndsAWaitFromAnotherThread) {
    SntpTestServer server({Mode::Silent});
    auto request = RequestTo(server.port());
    auto running =
        std::async(std::launch::async, [&] { return request->run(kRequest, milliseconds(3000)); });
    while (server.requests() == 0) std::this_thread::sleep_for(milliseconds(1));
    // The server has the request by now, so run() is past sending when cancel() comes.
    const auto asked = std::chrono::steady_clock::now();
    request->cancel();
    const UdpReply reply = running.get();
    EXPECT_EQ(reply.status, UdpReply::Status::Cancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, milliseconds(500));
    // A cancelled request does not run again.
    EXPECT_EQ(request->run(kRequest, milliseconds(3000)).status, UdpReply::Status::Cancelled);
}

}  // namespace
