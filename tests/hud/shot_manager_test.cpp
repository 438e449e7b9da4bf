/*
 * Follows a screenshot from the share button to the share sheet's answer. A press marks
 * `ShotManager` as processing; a frame later the screen is captured, written to the temporary
 * folder and handed to the sheet, with the loading page up. The sheet's answer, a failure or the
 * loading page giving up must close that page and free the button. A fake screen and a fake sheet
 * stand in for the device, and the last test runs the desktop sheet on real files.
 */
#include "hud/shot_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/log.h"
#include "engine/platform/data_paths.h"
#include "engine/platform/desktop_share_sheet.h"
#include "tests/engine/scratch_folder.h"
#include "tests/hud/switchboard_fixture.h"
#include "tests/support/fake_screen_capture.h"
#include "tests/support/fake_share_sheet.h"

namespace {

// The switchboard with its loading page, a fake screen and sheet, and the game's temporary
// folder in a scratch folder of its own.
class ShotTest : public SwitchboardTest {
  public:
    void SetUp() override {
        const char* old = std::getenv("TMPDIR");
        if (old != nullptr) oldTmp = old;
        // The temporary folder is redirected before the base fixture builds the world, so that
        // nothing in the scene sees the real one.
        setenv("TMPDIR", scratch.path().c_str(), 1);
        SwitchboardTest::SetUp();
        tw.world.services().provide<engine::ScreenCapture>(screen);
        tw.world.services().provide<engine::ShareSheet>(sheet);
        shots = tw.spawn<ShotManager>("ShotManager", nullptr);
        // Drops messages logged while the scene was built, so that `Failed` speaks only of the
        // test's own share.
        engine::Log::clear();
    }
    void TearDown() override {
        SwitchboardTest::TearDown();
        // The environment belongs to the whole process, so it is put back for later tests. The
        // optional keeps an unset variable apart from one set to an empty string.
        if (oldTmp)
            setenv("TMPDIR", oldTmp->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    static bool Failed() { return engine::Log::contains(ShotManager::kFailure); }
    bool LoadingShown() const { return hud->LoadingWindow->activeSelf(); }

    ScratchFolder scratch;
    std::optional<std::string> oldTmp;
    std::shared_ptr<FakeScreenCapture> screen = std::make_shared<FakeScreenCapture>();
    std::shared_ptr<FakeShareSheet> sheet = std::make_shared<FakeShareSheet>();
    ShotManager* shots = nullptr;
};

TEST_F(ShotTest, APressSharesThePictureOfTheTemporaryFolderAndASecondPressWaits) {
    // In silent mode the sheet keeps its callback until the test calls `answer`, which holds the
    // share open.
    sheet->mode = FakeShareSheet::Mode::silent;
    shots->ShareBtnPress();
    EXPECT_TRUE(shots->isProcessing);
    EXPECT_EQ(screen->captures, 0) << "the frame is drawn first";
    tw.stepFrames(1);
    EXPECT_EQ(screen->captures, 1);
    EXPECT_TRUE(LoadingShown());
    const std::filesystem::path picture = scratch.path() / "drovalen" / ShotManager::kFileName;
    ASSERT_EQ(sheet->shared.size(), 1u);
    EXPECT_EQ(sheet->shared[0], picture);
    EXPECT_TRUE(std::filesystem::exists(picture));

    shots->ShareBtnPress();  // the sheet is still open
    // Two frames would be enough for a second capture if the press had been accepted, so the count
    // staying at 1 shows it was ignored.
    tw.stepFrames(2);
    EXPECT_EQ(screen->captures, 1);

    ASSERT_TRUE(sheet->answer({"Completed", "Messages"}));
    EXPECT_TRUE(engine::Log::contains("Share result: Completed, selected app: Messages"));
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(shots->isProcessing);
    EXPECT_FALSE(Failed());

    sheet->mode = FakeShareSheet::Mode::answer;
    shots->ShareBtnPress();
    tw.stepFrames(1);
    EXPECT_EQ(sheet->shared.size(), 2u) << "the button works again, overwriting the picture";
    tw.stepFrames(2);
    EXPECT_FALSE(Failed()) << "the first share's wait does not mistake the second for its own";
}

TEST_F(ShotTest, EveryFailureLogsClosesTheLoadingPageAndFreesTheButton) {
    struct Case {
        const char* name;
        bool emptyScreen, failWrite, sheetFails, noSheet;
    };
    const Case cases[] = {
        {"nothing drawn", true, false, false, false},
        {"the write fails", false, true, false, false},
        {"the sheet does not open", false, false, true, false},
        {"no share sheet on the device", false, false, false, true},
    };
    // The cases share one `ShotManager`, so each later row also depends on the row before it
    // having freed the button.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::clear();
        screen->empty = c.emptyScreen;
        screen->failWrites = c.failWrite;
        sheet->mode = c.sheetFails ? FakeShareSheet::Mode::fail : FakeShareSheet::Mode::answer;
        // The fixture's own pointer keeps the fake sheet alive while the service is empty, so it
        // can be provided again at the end of the pass.
        if (c.noSheet) tw.world.services().provide<engine::ShareSheet>(nullptr);
        shots->ShareBtnPress();
        tw.stepFrames(1);
        EXPECT_TRUE(Failed());
        EXPECT_FALSE(LoadingShown());
        EXPECT_FALSE(shots->isProcessing);
        EXPECT_FALSE(hud->waitingForPurchaseResult);
        tw.world.services().provide<engine::ShareSheet>(sheet);
    }
}

TEST_F(ShotTest, ASheetThatNeverAnswersFreesTheButtonWhenTheLoadingPageGivesUp) {
    sheet->mode = FakeShareSheet::Mode::silent;
    shots->ShareBtnPress();
    // The loading page gives up between 9 and 10 seconds: at 9 the share is still pending, and
    // within one more second it must be over.
    tw.step(9);
    EXPECT_TRUE(shots->isProcessing);
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(tw.runUntil(1, [&] { return !shots->isProcessing; }));
    EXPECT_TRUE(Failed());
    EXPECT_FALSE(LoadingShown());

    // The sheet's late answer only goes to the log: the next share's page stays up.
    hud->OpenLoadingPage(false);
    engine::Log::clear();
    // `answer` returning true shows that the first share's callback was still held, even though
    // its share had already been given up.
    ASSERT_TRUE(sheet->answer({"Dismissed", ""}));
    EXPECT_TRUE(engine::Log::contains("Share result: Dismissed"));
    EXPECT_TRUE(LoadingShown());
    hud->CloseLoadingPage();

    sheet->mode = FakeShareSheet::Mode::answer;
    shots->ShareBtnPress();
    tw.stepFrames(1);
    // Two in total: the share that was given up and this one.
    EXPECT_EQ(sheet->shared.size(), 2u);
    EXPECT_FALSE(shots->isProcessing);
}

TEST(DesktopShareSheetTest, ReportsCompletedToTheDesktopOnceTheFileIsThere) {
    ScratchFolder scratch;
    engine::DesktopShareSheet sheet;
    std::optional<engine::ShareSheet::Result> result;
    sheet.share(scratch / "missing.png", [&](const auto& r) { result = r; });
    // The answer arrives inside `share` itself, so no frame is stepped. It must be present before
    // it is dereferenced.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->name, "Failed");
    { std::ofstream(scratch / "shot.png") << "png"; }
    // The stream closed at the end of its block, so the file exists by now. `result` still says
    // "Failed" from the first call, so the next check needs a new answer.
    sheet.share(scratch / "shot.png", [&](const auto& r) { result = r; });
    EXPECT_EQ(result->name, "Completed");
    EXPECT_EQ(result->target, "desktop");
}

}  // namespace
