/*
 * Runs one share as a routine: wait for the drawn frame, open the loading page, write the picture,
 * open the share sheet, then poll until an answer or the end of the wait. The routine and the
 * sheet's callback meet in awaitedShare_: whichever ends the share sets it to 0, which stops the
 * other from acting. Each ending goes through Finish, which closes the loading page and frees the
 * button.
 */
#include "hud/shot_manager.h"

#include <exception>

#include "core/h_debug.h"
#include "engine/platform/data_paths.h"
#include "engine/screen_capture.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "hud/hud_evenet_handler.h"

void ShotManager::Awake() {
    engine::claimSingleton(ins, this);
}

void ShotManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void ShotManager::ShareBtnPress() {
    if (isProcessing) return;
    StartRoutine(ShareScreenShot());
}

engine::Routine ShotManager::ShareScreenShot() {
    isProcessing = true;
    // The id is set before the sheet opens, so an answer that comes at once, inside share(), is
    // still recognised and the polling loop below is never entered.
    const long id = ++sharesStarted_;
    awaitedShare_ = id;
    // The picture is of the frame the player sees, once it has been drawn.
    co_await engine::wait::endOfFrame();
    // Opened after the wait, because a loading page opened earlier could be drawn into the
    // picture.
    if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->OpenLoadingPage(true);
    if (!WritePicture() || !OpenSheet(id)) {
        awaitedShare_ = 0;
        Fail();
        co_return;
    }
    const double deadline = time().time + HudEvenetHandler::kPurchaseWaitSeconds;
    while (awaitedShare_ == id) {
        if (WaitEnded(deadline)) {
            // The sheet never answered: without this the button would stay dead until a restart.
            awaitedShare_ = 0;
            Fail();
            co_return;
        }
        co_await engine::wait::nextFrame();
    }
}

// Exceptions are caught here so that a failed capture or write returns false and reaches Fail; one
// escaping into the routine would skip Finish and leave isProcessing set.
bool ShotManager::WritePicture() {
    try {
        auto* screen = world().services().find<engine::ScreenCapture>();
        if (screen == nullptr) return false;
        engine::RgbImage picture = screen->capture();
        return !picture.bytes.empty() &&
               screen->savePng(picture, engine::DataPaths::temporary(), kFileName);
    } catch (const std::exception& e) {
        HDebug::Log(className(), e.what());
        return false;
    }
}

bool ShotManager::OpenSheet(long id) {
    try {
        auto* sheet = world().services().find<engine::ShareSheet>();
        if (sheet == nullptr) return false;
        // The callback holds a handle, not `this`, since the answer can come after the scene and
        // this object are gone.
        auto self = handleAs<ShotManager>();
        sheet->share(engine::DataPaths::temporary() / kFileName,
                     [self, id](const engine::ShareSheet::Result& result) {
                         if (auto* shots = self.get()) shots->OnShared(id, result);
                     });
        return true;
    } catch (const std::exception& e) {
        HDebug::Log(className(), e.what());
        return false;
    }
}

void ShotManager::OnShared(long id, const engine::ShareSheet::Result& result) {
    HDebug::Log(className(), "Share result: " + result.name + ", selected app: " + result.target);
    // A late answer of a share that was given up must not close a later page.
    if (id != awaitedShare_) return;
    awaitedShare_ = 0;
    Finish();
}

// With a switchboard the loading page's own flag decides and the deadline is ignored; the deadline
// counts only when there is none.
bool ShotManager::WaitEnded(double deadline) const {
    if (HudEvenetHandler::ins != nullptr) return !HudEvenetHandler::ins->waitingForPurchaseResult;
    return time().time >= deadline;
}

void ShotManager::Fail() {
    HDebug::Log(className(), kFailure);
    Finish();
}

void ShotManager::Finish() {
    if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->CloseLoadingPage();
    isProcessing = false;
}
