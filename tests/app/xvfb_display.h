#pragma once

#include <SDL.h>
#include <sys/types.h>

#include <functional>
#include <string>

#include "engine/math.h"

class DesktopShell;
namespace engine {
class GameObject;
}

// A private X server for the tests that open windows. Xvfb is started on a display number it
// picks itself (-displayfd), so parallel test processes never collide, and it is stopped with
// the object. shared() starts one for the test process on first use and points DISPLAY at it,
// with SDL set to X11, the software renderer and the dummy audio driver, so the tests pass on a
// machine without a display or sound.
class XvfbDisplay {
  public:
    // Throws std::runtime_error when Xvfb cannot be started or names no display in 20 s.
    XvfbDisplay(int width, int height);
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // ":N"
    const std::string& name() const { return name_; }

    // The process's display (540 x 960), started on the first call.
    static XvfbDisplay& shared();

  private:
    pid_t pid_ = -1;
    std::string name_;
};

// A left-button press or release (SDL_MOUSEBUTTONDOWN / SDL_MOUSEBUTTONUP) or a move with the
// button held (SDL_MOUSEMOTION) at `at` in window pixels, ready for SDL_PushEvent.
SDL_Event LeftMouseEvent(Uint32 type, Uint32 windowId, engine::Vec2 at);

// Window frames, each a real 25 ms or more long (so game time runs about as in the game), until
// the predicate holds; false after `frameLimit` frames. The predicate is asked before each frame,
// so a state that already holds costs none. A test waits on what the game decides this way, on
// the game's own state, never on wall-clock seconds.
bool RunShellUntil(DesktopShell& shell, int frameLimit, const std::function<bool()>& predicate);
// Frames enough to cover `seconds` of game time at the slowest pace: the limit to give a wait for
// something the game does after that long.
constexpr int FramesFor(double seconds) {
    return static_cast<int>(seconds * 40) + 1;
}
// `frames` window frames at about 40 a second.
void RunShellFrames(DesktopShell& shell, int frames);
// Pushes one LeftMouseEvent at `at` and runs a frame.
void MouseShell(DesktopShell& shell, Uint32 type, engine::Vec2 at);
// A left click at `at` in window pixels: the press and the release, each followed by a frame.
void ClickShell(DesktopShell& shell, engine::Vec2 at);
// A UI object's rectangle on the screen, in window pixels.
engine::Rect ScreenRectOf(const engine::GameObject& object);
// The centre of a rectangle, and of a UI object's rectangle on the screen.
engine::Vec2 CentreOf(const engine::Rect& r);
engine::Vec2 ScreenCentre(const engine::GameObject& object);
// A left click at the centre of a UI object.
void ClickObject(DesktopShell& shell, const engine::GameObject& object);
