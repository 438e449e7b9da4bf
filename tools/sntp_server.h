#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

// A time server for tests on a loopback UDP port. It answers every request the way its mode
// says, with the transmit stamp it was given and the request's transmit stamp as the originate
// stamp (as a real server does), and counts what it did. The header fields can be set to what
// an unsynchronised, refusing or odd server sends. Requests are answered one
// at a time on its own thread; the destructor stops it.
class SntpTestServer {
  public:
    enum class Mode {
        Answer,     // a 48-byte server-mode reply
        Short,      // the same reply cut to 47 bytes
        Late,       // the normal reply after `delayMs` milliseconds
        OtherPort,  // the normal reply, sent from another local port
        Client,     // a 48-byte reply in client mode (3) instead of server mode (4)
        ZeroStamp,  // a server-mode reply whose transmit stamp is all zeros
        Silent,     // requests are read and never answered
    };

    struct Config {
        Mode mode = Mode::Answer;
        std::uint32_t seconds = 0;   // transmit stamp: seconds since 1900 (era 0)
        std::uint32_t fraction = 0;  // transmit stamp: 1/2^32 s
        int delayMs = 0;             // Late only
        int port = 0;                // 0: any free port on 127.0.0.1
        int leap = 0;                // leap indicator; 3 is "not synchronised"
        int version = 4;
        int stratum = 1;             // 0 is a kiss-of-death, 16 "not synchronised"
        bool echoOriginate = true;   // false: an originate stamp that answers another request
    };

    // Binds 127.0.0.1 and starts answering; throws std::runtime_error when it cannot bind.
    explicit SntpTestServer(Config config);
    ~SntpTestServer();
    SntpTestServer(const SntpTestServer&) = delete;
    SntpTestServer& operator=(const SntpTestServer&) = delete;

    int port() const { return port_; }
    // Requests read, and replies sent (from whichever port).
    int requests() const { return requests_.load(); }
    int replies() const { return replies_.load(); }

    // Mode names as the command line gives them: answer, short, late, other-port, client,
    // zero-stamp, silent. False for any other text.
    static bool ParseMode(const std::string& text, Mode& mode);

  private:
    void Serve();

    Config config_;
    int socket_ = -1;
    int otherSocket_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::atomic<int> replies_{0};
    std::thread thread_;
};
