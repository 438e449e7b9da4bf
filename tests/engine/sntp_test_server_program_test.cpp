/*
 * Runs the sntp_test_server program as a child process and checks its reply over UDP and its exit
 * codes. Program starts the child with its standard output on a pipe, from which a test reads the
 * port before it sends a request through the engine's own UDP class. Stop or Wait collects the
 * child; the destructor does it if the test has not.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/posix_udp_exchange.h"

// POSIX leaves this declaration to the program. It hands the test's own environment on to the
// child.
extern char** environ;

namespace {

const std::string kProgram = std::string(DROVALEN_TOOLS_DIR) + "/sntp_test_server";

// The program with its output on a pipe; stopped with SIGTERM when the test ends.
class Program {
  public:
    explicit Program(std::vector<std::string> args) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        args.insert(args.begin(), kProgram);
        std::vector<char*> argv;
        // These pointers lead into the strings of args, so args must not change or go away before
        // posix_spawn has returned.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, kProgram.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        // The parent's writing end is closed by now, so a read meets the end of the pipe once the
        // child has exited instead of waiting forever.
        out_ = ::fdopen(pipeEnds[0], "r");
    }
    ~Program() {
        // After waitpid the system may give the id to another process, so a child already
        // collected must not be signalled.
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGTERM);
            Wait();
        }
        if (out_ != nullptr) std::fclose(out_);
    }

    // Blocks until the child has printed a line or closed its output. The newline stays at the end
    // of the text.
    std::string FirstLine() {
        char line[128] = {};
        if (out_ == nullptr || std::fgets(line, sizeof(line), out_) == nullptr) return "";
        return line;
    }
    int Stop() {
        ::kill(pid_, SIGTERM);
        return Wait();
    }
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        waited_ = true;
        // A child ended by a signal gives -1, so a 0 from Stop shows that the program caught
        // SIGTERM and exited by itself.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool started() const { return pid_ > 0; }

  private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    bool waited_ = false;
};

TEST(SntpTestServerProgramTest, AnswersWithTheGivenTimeOnThePortItPrints) {
    Program server({"--mode", "answer", "--seconds", "3892314112", "--fraction", "2147483648"});
    ASSERT_TRUE(server.started());
    const std::string line = server.FirstLine();
    ASSERT_EQ(line.rfind("port ", 0), 0u) << line;
    const int port = std::stoi(line.substr(5));

    std::vector<std::uint8_t> request(48, 0);
    // In bits 00 100 011: no leap warning, version 4, mode 3 for a client. The expected 0x24
    // differs only in its mode, 4 for a server.
    request[0] = 0x23;
    const engine::UdpReply reply = engine::PosixUdpExchange()
                                       .prepare("127.0.0.1", port)
                                       ->run(request, std::chrono::milliseconds(2000));
    ASSERT_EQ(reply.status, engine::UdpReply::Status::Received) << reply.error;
    ASSERT_EQ(reply.bytes.size(), 48u);
    EXPECT_EQ(reply.bytes[0], 0x24);
    // The last eight bytes are the transmit time, high byte first: 3892314112 seconds are
    // 0xE8000000, and the fraction 2147483648 is 0x80000000, half a second.
    EXPECT_EQ(std::vector<std::uint8_t>(reply.bytes.begin() + 40, reply.bytes.end()),
              (std::vector<std::uint8_t>{0xE8, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00}));
    EXPECT_EQ(server.Stop(), 0);
}

TEST(SntpTestServerProgramTest, AnUnknownModeIsAUsageError) {
    Program server({"--mode", "sometimes"});
    ASSERT_TRUE(server.started());
    // No signal is sent here, so the program has to end by itself with its usage code.
    EXPECT_EQ(server.Wait(), 2);
}

}  // namespace
