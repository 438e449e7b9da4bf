/*
 * Runs a world's frames in an SDL window. Each runFrame drains the SDL events into the world's
 * Input or into the pause and end flags, steps the world with the measured time and presents the
 * canvas. Drawing happens inside the step, through a frame system the constructor registers. The
 * paused, ended and first-frame flags carry the loop's state from one frame to the next, and run
 * sleeps between frames and writes the screenshot at the end.
 */
#include "app/desktop_shell.h"

#include <algorithm>
#include <iostream>
#include <thread>

#include "app/renderer.h"
#include "app/sdl_audio_mixer.h"
#include "app/sdl_libraries.h"
#include "app/sdl_screen_capture.h"
#include "app/sdl_window.h"
#include "engine/audio_output.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/screen_capture.h"
#include "engine/world.h"

namespace {

constexpr int kDefaultFrameRate = 60;

// A rate of zero or less falls back to 60, which also keeps the 1.0 / rate in runFrame and run
// from dividing by zero.
int frameRateOf(const engine::World& world) {
    const int rate = world.time().targetFrameRate;
    return rate > 0 ? rate : kDefaultFrameRate;
}

}  // namespace

DesktopShell::DesktopShell(engine::World& world, ShellOptions options)
    : world_(world),
      options_(std::move(options)),
      libraries_(std::make_unique<SdlLibraries>()),
      window_(std::make_shared<SdlWindow>("Drovalen", options_.width, options_.height)),
      renderer_(std::make_unique<Renderer>(window_->renderer(), DROVALEN_FONT_PATH)),
      audio_(std::make_shared<SdlAudioMixer>()),
      capture_(std::make_shared<SdlScreenCapture>(window_)),
      alive_(std::make_shared<DesktopShell*>(this)) {
    world_.services().provide<engine::AudioOutput>(audio_);
    world_.services().provide<engine::ScreenCapture>(capture_);
    // The renderer sizes its background from Screen, so the pixel size has to be there before the
    // first step.
    syncScreenSize();
    // The callback holds a weak pointer: if the world steps on after the shell is gone, the lock
    // comes back empty and nothing is drawn.
    world_.addFrameSystem(engine::FramePhase::AfterLateUpdate,
                          [alive = std::weak_ptr<DesktopShell*>(alive_)] {
                              if (auto shell = alive.lock()) (*shell)->drawFrame();
                          });
}

DesktopShell::~DesktopShell() {
    alive_.reset();
    auto& services = world_.services();
    // Withdrawn only while it is still the registered one; a service provided by someone else in
    // the meantime stays.
    if (services.find<engine::ScreenCapture>() == capture_.get())
        services.provide<engine::ScreenCapture>(nullptr);
    if (services.find<engine::AudioOutput>() == audio_.get())
        services.provide<engine::AudioOutput>(nullptr);
    // Someone may still hold the mixer; its device must close while SDL is up.
    audio_->closeDevice();
}

Uint32 DesktopShell::windowId() const {
    return window_->windowId();
}

// Screen is kept in pixels, the same units toCanvas gives the pointer. The window's own sizes are
// refreshed first, since the copies below are read from them.
void DesktopShell::syncScreenSize() {
    window_->updateSize();
    auto& screen = engine::Screen::of(world_);
    screen.width = window_->pixelWidth();
    screen.height = window_->pixelHeight();
}

void DesktopShell::drawFrame() {
    window_->beginFrame();
    world_.guard("Renderer", [this] { renderer_->draw(world_); });
}

// The flag makes repeated calls harmless, and the world is told to quit only if it has not already
// asked for it itself.
void DesktopShell::endLoop() {
    if (ended_) return;
    ended_ = true;
    if (!world_.quitRequested()) world_.quit();
}

void DesktopShell::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            // Acting on a change of the flag keeps pause and resume paired: a maximise without an
            // earlier minimise resumes nothing.
            if (!paused_) {
                paused_ = true;
                world_.pause(true);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (paused_) {
                paused_ = false;
                // The time spent minimised is not one long frame; the game measures it itself.
                firstFrame_ = true;
                world_.pause(false);
            }
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            syncScreenSize();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            endLoop();
            break;
        default:
            break;
    }
}

void DesktopShell::handleEvent(const SDL_Event& event) {
    auto& input = engine::Input::of(world_);
    // SDL gives mouse positions in window units. With a pixel scale of 2, a click at (100, 50)
    // lands at (200, 100) on the canvas.
    const auto toCanvas = [this](int x, int y) {
        return engine::Vec2{static_cast<float>(x) * window_->pixelScaleX(),
                            static_cast<float>(y) * window_->pixelScaleY()};
    };
    switch (event.type) {
        case SDL_QUIT:
            endLoop();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A press counts only when none is held, and moves and releases only while one is, so
            // Input sees down, moves, up in that order.
            if (event.button.button == SDL_BUTTON_LEFT && !mouseHeld_) {
                mouseHeld_ = true;
                input.pointerDown(toCanvas(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseHeld_) input.pointerMove(toCanvas(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            // Flipped scrolling arrives with the opposite sign, so a y of -1 becomes 1 notch. A
            // purely horizontal scroll has a y of 0 and is dropped below.
            const float notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                      ? -static_cast<float>(event.wheel.y)
                                      : static_cast<float>(event.wheel.y);
            if (notches != 0)
                input.scrollWheel(toCanvas(event.wheel.mouseX, event.wheel.mouseY), notches);
            break;
        }
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && mouseHeld_) {
                mouseHeld_ = false;
                input.pointerUp(toCanvas(event.button.x, event.button.y));
            }
            break;
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    if (!event.key.repeat) input.pressBackKey();
                    break;
                case SDLK_BACKSPACE:
                    // Key repeats are let through here, unlike for back and submit, so holding the
                    // key goes on erasing.
                    input.typeBackspace();
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    if (!event.key.repeat) input.submitText();
                    break;
                default:
                    break;
            }
            break;
        case SDL_TEXTINPUT:
            // SDL delivers finished UTF-8 text here, with keyboard layout and shift already
            // applied, which key codes would not give.
            input.typeText(event.text.text);
            break;
        default:
            break;
    }
}

bool DesktopShell::runFrame() {
    if (ended_) return false;
    SDL_Event event;
    while (!ended_ && SDL_PollEvent(&event)) handleEvent(event);
    if (ended_) return false;
    if (world_.quitRequested()) {
        ended_ = true;
        return false;
    }
    if (paused_) {
        // A minimised game runs no frames; wait for the window to come back.
        if (SDL_WaitEventTimeout(&event, 100)) handleEvent(event);
        return !ended_;
    }

    const auto now = std::chrono::steady_clock::now();
    double seconds = 1.0 / frameRateOf(world_);
    // The first frame, and the first after a restore, has no useful predecessor and keeps the
    // nominal length, about 0.0167 s at 60 frames per second.
    if (!firstFrame_) seconds = std::chrono::duration<double>(now - lastFrame_).count();
    // Taken before the step, so the time the step itself needs is counted in the next frame.
    lastFrame_ = now;
    firstFrame_ = false;
    world_.step(std::clamp(seconds, 0.0, kMaxFrameSeconds));
    window_->present();
    ++framesRun_;

    // Checked after the frame has run, so even a limit of 0 lets one frame through.
    if (options_.frames && framesRun_ >= *options_.frames) {
        endLoop();
        return false;
    }
    if (world_.quitRequested()) {
        ended_ = true;
        return false;
    }
    return true;
}

// Having no screenshot to take counts as success. A path such as shots/a.png is split into the
// folder shots and the name a.png; a bare a.png goes to the current folder.
bool DesktopShell::saveScreenshot() {
    if (!options_.screenshot) return true;
    const std::filesystem::path& path = *options_.screenshot;
    const engine::RgbImage image = capture_->capture();
    const bool saved = !image.bytes.empty() &&
                       capture_->savePng(image, path.has_parent_path() ? path.parent_path() : ".",
                                         path.filename().string());
    if (!saved) std::cerr << "drovalen: the screenshot could not be saved to " << path << "\n";
    return saved;
}

int DesktopShell::run() {
    while (runFrame()) {
        // While paused, runFrame has already waited up to 100 ms for an event, and lastFrame_ is
        // too old to sleep against.
        if (paused_) continue;
        const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / frameRateOf(world_)));
        // Measured from the start of the frame: at 60 frames per second, 10 ms of work leaves
        // about 6.7 ms of sleep, and a frame longer than its period leaves none.
        std::this_thread::sleep_until(lastFrame_ + period);
    }
    return saveScreenshot() ? 0 : 1;
}
