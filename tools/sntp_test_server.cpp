// A time server for trying the game's network clock by hand or from scripts:
//   sntp_test_server [--port N] [--seconds S] [--fraction F] [--mode M] [--delay-ms D]
//                    [--leap L] [--version V] [--stratum S] [--wrong-originate yes]
// M is answer (default), short, late, other-port, client, zero-stamp or silent. The server binds
// 127.0.0.1, prints "port N" on its first line, and answers until it gets SIGINT or SIGTERM.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <thread>

#include "tools/sntp_server.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

bool ParseNumber(const char* text, unsigned long long max, unsigned long long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && value <= max;
}

int Usage() {
    std::cerr << "usage: sntp_test_server [--port N] [--seconds S] [--fraction F] [--mode M] "
                 "[--delay-ms D] [--leap L] [--version V] [--stratum S] [--wrong-originate yes]\n"
                 "  M: answer, short, late, other-port, client, zero-stamp, silent\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    SntpTestServer::Config config;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        unsigned long long number = 0;
        if (option == "--mode") {
            if (!SntpTestServer::ParseMode(value, config.mode)) return Usage();
        } else if (option == "--port" && ParseNumber(value, 65535, number)) {
            config.port = static_cast<int>(number);
        } else if (option == "--seconds" && ParseNumber(value, UINT32_MAX, number)) {
            config.seconds = static_cast<std::uint32_t>(number);
        } else if (option == "--fraction" && ParseNumber(value, UINT32_MAX, number)) {
            config.fraction = static_cast<std::uint32_t>(number);
        } else if (option == "--delay-ms" && ParseNumber(value, 600000, number)) {
            config.delayMs = static_cast<int>(number);
        } else if (option == "--leap" && ParseNumber(value, 3, number)) {
            config.leap = static_cast<int>(number);
        } else if (option == "--version" && ParseNumber(value, 7, number)) {
            config.version = static_cast<int>(number);
        } else if (option == "--stratum" && ParseNumber(value, 255, number)) {
            config.stratum = static_cast<int>(number);
        } else if (option == "--wrong-originate" && std::string(value) == "yes") {
            config.echoOriginate = false;
        } else {
            return Usage();
        }
    }
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    try {
        SntpTestServer server(config);
        std::cout << "port " << server.port() << std::endl;
        while (stopRequested == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } catch (const std::exception& e) {
        std::cerr << "sntp_test_server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
