/*
 * Starts a private X server for the window tests and drives the desktop shell in it with synthetic
 * mouse events. The shared display is created on first use and puts its name into the environment,
 * so it has to be requested before SDL opens its video driver. The click helpers all end in one
 * function that pushes an event and runs a frame, while the waiting helpers run frames at a
 * real-time pace.
 */
#include "tests/app/xvfb_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/desktop_shell.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"

// Xvfb picks a free display number itself and reports it through a pipe, so parallel test runs do
// not compete for a fixed one. The constructor returns only after that report, or throws.
XvfbDisplay::XvfbDisplay(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("no pipe for Xvfb");
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child keeps the write end under the same number passed to -displayfd; it has no use for
    // the read end.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args{"Xvfb", "-displayfd", fd,    "-screen", "0",
                                  screen, "-nolisten",  "tcp", "-noreset"};
    // These pointers refer into the strings of args, which must stay unchanged until the spawn
    // call has returned.
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        pid_ = -1;
        close(fds[0]);
        close(fds[1]);
        throw std::runtime_error("cannot start Xvfb; is it installed?");
    }
    // With the parent's copy closed, an Xvfb that exits early ends the pipe, and the read below
    // returns 0 instead of leaving the loop to wait out its deadline.
    close(fds[1]);
    // Xvfb writes its display number and a newline once it accepts connections.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd wait{fds[0], POLLIN, 0};
        // A timeout or an interrupted poll only leads back to the deadline check.
        if (poll(&wait, 1, 200) <= 0) continue;
        char c = 0;
        if (read(fds[0], &c, 1) != 1) break;
        if (c == '\n') break;
        number += c;
    }
    close(fds[0]);
    // The destructor does not run when a constructor throws, so the child is stopped and reaped
    // here.
    if (number.empty()) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        throw std::runtime_error("Xvfb did not start; is it installed?");
    }
    name_ = ":" + number;
}

XvfbDisplay::~XvfbDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

// The static local starts one server per process, and its destructor stops it at exit.
XvfbDisplay& XvfbDisplay::shared() {
    static std::unique_ptr<XvfbDisplay> display = [] {
        auto started = std::make_unique<XvfbDisplay>(540, 960);
        setenv("DISPLAY", started->name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The software renderer draws the same pixels on every machine and loads no GL driver.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        return started;
    }();
    return *display;
}

SDL_Event LeftMouseEvent(Uint32 type, Uint32 windowId, engine::Vec2 at) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = windowId;
        event.motion.x = static_cast<int>(at.x);
        event.motion.y = static_cast<int>(at.y);
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.windowID = windowId;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<int>(at.x);
        event.button.y = static_cast<int>(at.y);
    }
    return event;
}

// The predicate is tested before each frame and once after the last, so a limit of 0 still tests
// it once. With the 25 ms sleep, 40 frames take at least one second.
bool RunShellUntil(DesktopShell& shell, int frameLimit, const std::function<bool()>& predicate) {
    for (int frame = 0; frame < frameLimit; ++frame) {
        if (predicate()) return true;
        shell.runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return predicate();
}

void RunShellFrames(DesktopShell& shell, int frames) {
    for (int i = 0; i < frames; ++i) {
        shell.runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

// SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it. The frame
// run here lets the shell handle this event before the next one is pushed.
void MouseShell(DesktopShell& shell, Uint32 type, engine::Vec2 at) {
    SDL_Event event = LeftMouseEvent(type, shell.windowId(), at);
    if (SDL_PushEvent(&event) != 1) ADD_FAILURE() << SDL_GetError();
    shell.runFrame();
}

void ClickShell(DesktopShell& shell, engine::Vec2 at) {
    // Press and release thus fall into separate frames.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) MouseShell(shell, type, at);
}

engine::Vec2 CentreOf(const engine::Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// The object must have a RectTransform, as the result is used without a null check.
engine::Rect ScreenRectOf(const engine::GameObject& object) {
    return object.getComponent<engine::RectTransform>()->screenRect();
}

engine::Vec2 ScreenCentre(const engine::GameObject& object) {
    return CentreOf(ScreenRectOf(object));
}

// The centre is worked out once, so the release lands where the press did even if the object moves
// in between.
void ClickObject(DesktopShell& shell, const engine::GameObject& object) {
    ClickShell(shell, ScreenCentre(object));
}
