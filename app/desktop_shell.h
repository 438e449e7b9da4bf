#pragma once

#include <chrono>
#include <memory>

#include <SDL.h>

#include "app/shell_options.h"

namespace engine {
class World;
}
class Renderer;
class SdlAudioMixer;
class SdlLibraries;
class SdlScreenCapture;
class SdlWindow;

// The desktop program around one world: an SDL window in portrait, the frame loop, the mouse as
// the touch pointer, Escape as the back key, window minimise as application pause, and the sound
// and screenshot services. The world must outlive the shell.
//
// Frame order (runFrame):
//   1. SDL events: pointer and keys are queued on the world's Input (applied by the next step),
//      minimise/restore pause and resume the world, closing the window quits it;
//   2. World::step with the real time since the previous frame (at most kMaxFrameSeconds); the
//      renderer draws into the canvas after LateUpdate, so end-of-frame routines can capture it;
//   3. the canvas is shown in the window.
// run() repeats frames at the world's target frame rate, sleeping out the rest of each frame.
class DesktopShell {
  public:
    // A longer frame (a stall, the window being dragged) is fed as this long, so that one step
    // never leaps the board ahead.
    static constexpr double kMaxFrameSeconds = 1.0 / 3;

    // Initialises SDL video, audio and fonts, opens the window and installs the AudioOutput and
    // ScreenCapture services on the world. Throws std::runtime_error when no window opens.
    DesktopShell(engine::World& world, ShellOptions options);
    ~DesktopShell();
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    // Runs until the window closes, the world asks to quit or the --frames count is reached; then
    // saves the --screenshot. Returns the process exit code: 0, or 1 when the screenshot failed.
    int run();
    // One frame; false once the loop should end (the world has then been told to quit).
    bool runFrame();

    long framesRun() const { return framesRun_; }
    bool paused() const { return paused_; }
    Uint32 windowId() const;
    SdlScreenCapture& screenCapture() { return *capture_; }
    SdlAudioMixer& audio() { return *audio_; }

  private:
    void drawFrame();
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void syncScreenSize();
    bool saveScreenshot();
    void endLoop();

    engine::World& world_;
    ShellOptions options_;
    std::unique_ptr<SdlLibraries> libraries_;  // first in, last out
    std::shared_ptr<SdlWindow> window_;
    std::unique_ptr<Renderer> renderer_;
    std::shared_ptr<SdlAudioMixer> audio_;
    std::shared_ptr<SdlScreenCapture> capture_;
    // The frame system the renderer runs in checks this, since the world cannot drop a system.
    std::shared_ptr<DesktopShell*> alive_;
    std::chrono::steady_clock::time_point lastFrame_;
    bool firstFrame_ = true;
    bool mouseHeld_ = false;
    bool paused_ = false;
    bool ended_ = false;
    long framesRun_ = 0;
};
