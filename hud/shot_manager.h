#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "engine/share_sheet.h"

// The share button: a picture of the whole screen goes to "Drovalen.png" in the game's
// temporary folder (overwritten each time) and on to the device's share sheet, behind the
// loading page. One share at a time: a press while one runs does nothing. A failed capture,
// write or sheet, and a sheet that has not answered when the loading page's 9.5 s wait ends,
// log "NULL NULL NULL in ShareScreenShot", close the loading page and free the button.
class ShotManager : public engine::Behaviour {
  public:
    static inline ShotManager* ins = nullptr;
    static constexpr const char* kFileName = "Drovalen.png";
    static constexpr const char* kFailure = "NULL NULL NULL in ShareScreenShot";

    bool isProcessing = false;

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "ShotManager"; }

    void ShareBtnPress();

  private:
    engine::Routine ShareScreenShot();
    // Captures and writes the picture; false on any failure.
    bool WritePicture();
    // Opens the sheet for share `id`; false when it does not open.
    bool OpenSheet(long id);
    void OnShared(long id, const engine::ShareSheet::Result& result);
    // The loading page's wait has ended (or, without a switchboard, 9.5 s have passed).
    bool WaitEnded(double deadline) const;
    void Fail();
    void Finish();

    long sharesStarted_ = 0;
    long awaitedShare_ = 0;  // the share whose answer is awaited; 0 when none
};
