/*
 * Drives a desktop shell over a small world and checks what comes out: world state, callback
 * counts and captured pixels. Input is made up as SDL events and pushed onto SDL's own queue, so
 * nothing happens until the next runFrame takes them in; that is why pushes and frames alternate.
 * A test that wants a scene or a probe adds it to the world first, then opens the shell, since the
 * helpers for events and pictures need a live window. The fixture owns both world and shell, and
 * drops the shell first.
 */
#include "app/desktop_shell.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/sdl_screen_capture.h"
#include "engine/audio_output.h"
#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/input_field.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/screen_capture.h"
#include "engine/slider.h"
#include "engine/world.h"
#include "tests/app/picture.h"
#include "tests/app/shell_scene.h"
#include "tests/app/xvfb_display.h"

namespace {

// Records what the shell tells the world, frame by frame.
class ShellProbe : public engine::Behaviour {
  public:
    // Kept as a list rather than a flag, so that a repeated or misordered pause shows up in the
    // comparison.
    std::vector<bool> pauses;
    int quits = 0;
    int backKeys = 0;

    void Update() override {
        // Counts frames in which the key reads as pressed, so a press that lasted two frames would
        // count twice.
        if (engine::Input::of(world()).backKeyPressed()) ++backKeys;
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
};

// Captures the screen at the end of its first frame, after changing the bar's colour in Start.
class EndOfFrameCapture : public engine::Behaviour {
  public:
    engine::Image* bar = nullptr;
    engine::RgbImage captured;

    // The colour changes here, before the first drawing, so the captured picture tells whether the
    // capture came after that drawing. The bar must be set before the first frame runs.
    void Start() override {
        bar->color = {0.1f, 0.3f, 0.9f, 1};
        StartRoutine(captureAtEndOfFrame());
    }

  private:
    engine::Routine captureAtEndOfFrame() {
        co_await engine::wait::endOfFrame();
        captured = world().services().get<engine::ScreenCapture>().capture();
    }
};

class DesktopShellTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { XvfbDisplay::shared(); }

    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("drovalen_shell_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // The shell goes while the world is still alive, because closing it takes its services out
        // of the world.
        shell.reset();
        std::filesystem::remove_all(folder);
    }

    DesktopShell& open(ShellOptions options = {}) {
        shell = std::make_unique<DesktopShell>(world, std::move(options));
        return *shell;
    }
    // Made on first use and then reused, so that one probe does all the counting in a test. Tests
    // ask for it before the first frame to have it see the whole run.
    ShellProbe& probe() {
        if (!probe_) probe_ = world.createObject("Probe")->addComponent<ShellProbe>();
        return *probe_;
    }
    // Shows what was drawn last; run a frame first after changing anything in the scene.
    Picture frame() { return Picture{shell->screenCapture().capture()}; }

    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // number on error. A failed assertion leaves only this helper, and the test itself goes on.
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void pushMouse(Uint32 type, engine::Vec2 at) {
        SDL_Event event = LeftMouseEvent(type, shell->windowId(), at);
        push(event);
    }
    // Only the message is queued: the real window is neither minimised nor closed by it.
    void pushWindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.windowID = shell->windowId();
        push(event);
    }
    void pushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = shell->windowId();
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        push(event);
    }

    std::filesystem::path folder;
    engine::World world;
    ShellScene scene;
    std::unique_ptr<DesktopShell> shell;

  private:
    ShellProbe* probe_ = nullptr;
};

TEST_F(DesktopShellTest, WindowSizeIsTheWorldsScreen) {
    open();
    EXPECT_EQ(engine::Screen::of(world).width, 540);
    EXPECT_EQ(engine::Screen::of(world).height, 960);
}

TEST_F(DesktopShellTest, ResizedWindowResizesTheScreenAndTheCapture) {
    open().runFrame();
    SDL_SetWindowSize(SDL_GetWindowFromID(shell->windowId()), 480, 800);
    // The new size may reach the shell some frames later, so this waits up to 20 frames with 10 ms
    // before each, and stops as soon as the width arrives.
    for (int frame = 0; frame < 20 && engine::Screen::of(world).width != 480; ++frame) {
        SDL_Delay(10);
        shell->runFrame();
    }
    EXPECT_EQ(engine::Screen::of(world).width, 480);
    EXPECT_EQ(engine::Screen::of(world).height, 800);
    // One more frame, so that the picture is of a frame drawn wholly at the new size.
    shell->runFrame();
    const Picture picture = frame();
    EXPECT_EQ(picture.image.width, 480);
    EXPECT_EQ(picture.image.height, 800);
}

TEST_F(DesktopShellTest, FramesOptionRunsThatManyFramesQuitsAndSavesTheLastOne) {
    scene.build(world);
    auto& quitProbe = probe();
    ShellOptions options;
    options.frames = 3;
    // SetUp does not make the "shots" folder, so the save has to create it.
    options.screenshot = folder / "shots" / "widgets.png";
    ASSERT_EQ(open(options).run(), 0);
    EXPECT_EQ(shell->framesRun(), 3);
    EXPECT_EQ(world.time().frameCount, 3);
    EXPECT_EQ(quitProbe.quits, 1);

    const Picture png = Picture::fromPng(*options.screenshot);
    ASSERT_FALSE(png.empty());
    ASSERT_EQ(png.image.width, 540);
    ASSERT_EQ(png.image.height, 960);
    EXPECT_GT(png.distinctColors(), 3);
    // The bar spans x 70..470 at y 280 and is half filled from the left.
    EXPECT_TRUE(png.near(170, 280, ShellScene::kBarColor)) << png.describe(170, 280);
    // Half of the 400 pixel bar ends at x 70 + 200 = 270; the samples at 265 and 275 lie 5 pixels
    // to either side of that edge.
    EXPECT_TRUE(png.near(265, 280, ShellScene::kBarColor)) << png.describe(265, 280);
    EXPECT_FALSE(png.near(275, 280, ShellScene::kBarColor, 40)) << png.describe(275, 280);
    EXPECT_EQ(png.at(370, 280), png.at(10, 280)) << "the empty half shows the background";
    EXPECT_TRUE(png.near(ScreenCentre(scene.button->gameObject()), ShellScene::kButtonColor));
    EXPECT_GT(png.count({20, 50, 500, 60}, ShellScene::kTitleColor, 20), 100) << "title text";
}

TEST_F(DesktopShellTest, SliderFillFollowsItsValue) {
    scene.build(world);
    open().runFrame();
    const int y = 730;
    const Picture quarter = frame();
    // The fill and track colours are read from the picture itself and must differ, or the
    // comparisons below would prove nothing. At first x 270 lies in the track; at 0.75 the fill
    // has passed it but not reached 460.
    const auto fill = quarter.at(90, y);
    const auto track = quarter.at(460, y);
    ASSERT_NE(fill, track);
    ASSERT_NE(track, quarter.at(10, y)) << "the track is drawn over the background";
    EXPECT_EQ(quarter.at(270, y), track);

    scene.slider->setValue(0.75f);
    shell->runFrame();
    const Picture threeQuarters = frame();
    EXPECT_EQ(threeQuarters.at(270, y), fill);
    EXPECT_EQ(threeQuarters.at(460, y), track);
}

TEST_F(DesktopShellTest, MouseClickOnTheButtonClicksItAndNowhereElse) {
    scene.build(world);
    open().runFrame();
    const engine::Vec2 onButton = ScreenCentre(scene.button->gameObject());

    // Press and release both land 200 pixels above the button.
    pushMouse(SDL_MOUSEBUTTONDOWN, {onButton.x, onButton.y - 200});
    shell->runFrame();
    pushMouse(SDL_MOUSEBUTTONUP, {onButton.x, onButton.y - 200});
    shell->runFrame();
    EXPECT_EQ(scene.clicks, 0);

    pushMouse(SDL_MOUSEBUTTONDOWN, onButton);
    shell->runFrame();
    EXPECT_EQ(scene.clicks, 0) << "a click comes at the release";
    pushMouse(SDL_MOUSEBUTTONUP, onButton);
    shell->runFrame();
    EXPECT_EQ(scene.clicks, 1);
}

TEST_F(DesktopShellTest, MouseDragMovesTheSlider) {
    scene.build(world);
    open().runFrame();
    pushMouse(SDL_MOUSEBUTTONDOWN, {170, 730});
    shell->runFrame();
    // Motion without a held button is hovering, not a drag.
    pushMouse(SDL_MOUSEMOTION, {270, 730});
    // Both motions arrive in one frame, and the slider must end at the later one, 370.
    pushMouse(SDL_MOUSEMOTION, {370, 730});
    shell->runFrame();
    pushMouse(SDL_MOUSEBUTTONUP, {370, 730});
    shell->runFrame();
    EXPECT_NEAR(scene.slider->value(), 0.75f, 0.02f);

    pushMouse(SDL_MOUSEMOTION, {90, 730});
    shell->runFrame();
    EXPECT_NEAR(scene.slider->value(), 0.75f, 0.02f) << "moved after the release";
}

TEST_F(DesktopShellTest, EscapeIsTheBackKeyForOneFrame) {
    auto& keys = probe();
    open().runFrame();
    pushKey(SDLK_ESCAPE);
    shell->runFrame();
    EXPECT_EQ(keys.backKeys, 1);
    // No key release was pushed, yet the second frame must not count the key again.
    shell->runFrame();
    EXPECT_EQ(keys.backKeys, 1);
}

TEST_F(DesktopShellTest, KeyboardTypesIntoTheFocusedField) {
    auto* field = ShellScene::element(world, "Name", nullptr, {300, 60}, {0, 0})
                      ->gameObject()
                      .addComponent<engine::InputField>();
    open().runFrame();
    // The field takes typed text only while it has the focus, so this comes before the events.
    field->focus();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = shell->windowId();
    // SDL carries typed text as UTF-8 in a fixed array; snprintf keeps within it and ends it with
    // a zero.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Zoë!");
    push(text);
    pushKey(SDLK_BACKSPACE);
    pushKey(SDLK_RETURN);
    // All three events are handled in this one frame and in order: the text gives "Zoë!",
    // Backspace takes off the "!", and Return ends the edit with "Zoë" kept.
    shell->runFrame();
    EXPECT_EQ(field->text(), "Zoë");
    EXPECT_FALSE(field->isFocused()) << "Return ends the edit";
}

TEST_F(DesktopShellTest, MinimisePausesTheWorldAndRunsNoFramesUntilRestored) {
    auto& events = probe();
    open().runFrame();
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(shell->runFrame());
    // Read after the frame that took in the minimise, so the count is the same whether or not that
    // call stepped the world.
    const long frames = world.time().frameCount;
    EXPECT_TRUE(shell->runFrame());
    EXPECT_TRUE(shell->paused());
    EXPECT_EQ(world.time().frameCount, frames);
    EXPECT_EQ(events.pauses, std::vector<bool>{true});

    // A second minimise while paused is no second pause.
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    shell->runFrame();
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    shell->runFrame();
    EXPECT_FALSE(shell->paused());
    EXPECT_EQ(events.pauses, (std::vector<bool>{true, false}));
    // Of the calls since the pause, only the one that took in the restore stepped the world.
    EXPECT_EQ(world.time().frameCount, frames + 1);
    // The first frame after the pause is a normal frame, not the time spent minimised.
    EXPECT_LE(world.time().unscaledDeltaTime, DesktopShell::kMaxFrameSeconds);
}

TEST_F(DesktopShellTest, ClosingTheWindowQuitsTheWorldOnce) {
    auto& events = probe();
    open().runFrame();
    // SDL follows the closing of the last window with a quit event of its own; pushing both here
    // checks that the pair still quits the world once.
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(shell->runFrame());
    EXPECT_FALSE(shell->runFrame());
    EXPECT_EQ(events.quits, 1);
    // Only the opening frame counts; neither call after the close steps the world.
    EXPECT_EQ(world.time().frameCount, 1);
}

TEST_F(DesktopShellTest, TheWorldAskingToQuitEndsTheLoop) {
    auto& events = probe();
    open().runFrame();
    world.quit();
    // The request was made between frames, and the very next call must already report the end.
    EXPECT_FALSE(shell->runFrame());
    EXPECT_EQ(events.quits, 1);
}

TEST_F(DesktopShellTest, EndOfFrameCaptureSeesTheFrameJustDrawn) {
    scene.build(world);
    auto* capturer = world.createObject("Capturer")->addComponent<EndOfFrameCapture>();
    // Set before the first frame, because Start writes through this pointer.
    capturer->bar = scene.bar;
    open().runFrame();
    const Picture picture{capturer->captured};
    ASSERT_FALSE(picture.empty()) << "nothing drawn before the end of the first frame";
    EXPECT_TRUE(picture.near(170, 280, {0.1f, 0.3f, 0.9f, 1})) << picture.describe(170, 280);
}

TEST_F(DesktopShellTest, ServicesLeaveWithTheWindow) {
    open().runFrame();
    // Both are found while the window is open, so their absence after the reset is due to the
    // shell going away.
    ASSERT_NE(world.services().find<engine::ScreenCapture>(), nullptr);
    ASSERT_NE(world.services().find<engine::AudioOutput>(), nullptr);
    shell.reset();
    EXPECT_EQ(world.services().find<engine::ScreenCapture>(), nullptr);
    EXPECT_EQ(world.services().find<engine::AudioOutput>(), nullptr);
    // Frames stepped without a window draw nothing and do not fail.
    world.step(1.0 / 60);
}

}  // namespace
