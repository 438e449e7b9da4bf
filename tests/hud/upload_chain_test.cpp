/*
 * Drives UploadGameInfo, the routine that can save the parking lot, waits three real seconds,
 * uploads, and tries again when the server fails. The test server either answers at once or holds
 * requests until the test answers them. Running chains share updateGameInfoCounter and
 * recursiveCall on the hud, and both must be cleared when the tries end, or the next chain would
 * start with part of its budget gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/uplayer_prefs.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/hud_evenet_handler.h"
#include "tests/hud/switchboard_fixture.h"

namespace {

class UploadChainTest : public SwitchboardTest {
  protected:
    void SetUp() override {
        SwitchboardTest::SetUp();
        // The lot's book only; the manager does not build a lot here.
        lot = tw.world.createObject("Lot")->addComponent<ParkingLotManager>();
        lot->setEnabled(false);
        // Signed out, a chain neither saves nor uploads, so the tests start signed in.
        account->signedIn = true;
    }

    void StartChain(int turn) { hud->StartRoutine(hud->UploadGameInfo(turn)); }
    static std::string SavedLot() { return UplayerPrefs::GetString("CarsInTheParkingLot"); }

    ParkingLotManager* lot = nullptr;
};

TEST_F(UploadChainTest, FailingServerGetsSixUploadsThreeRealSecondsLaterEvenWithTheClockStopped) {
    // With the game clock stopped, only a wait on unscaled time can end. The steps bracket it:
    // nothing is sent at 2.9 s, and all six uploads are out by 3.1 s, so the retries do not wait
    // another three seconds each.
    tw.world.time().timeScale = 0;
    const double start = tw.world.time().unscaledTime;
    StartChain(HudEvenetHandler::levelUp);
    tw.step(2.9);
    EXPECT_TRUE(server->sentAt.empty());
    tw.step(0.2);
    ASSERT_EQ(server->sentAt.size(), 6u);
    EXPECT_NEAR(server->sentAt.front() - start, 3.0, 0.03);
    EXPECT_EQ(hud->updateGameInfoCounter, 0);
    EXPECT_FALSE(hud->recursiveCall);

    // The dropped chain leaves nothing behind: the next one has its six tries again.
    StartChain(HudEvenetHandler::levelUp);
    tw.step(3.1);
    EXPECT_EQ(server->sentAt.size(), 12u);
}

TEST_F(UploadChainTest, SuccessEndsTheChainAfterOneUpload) {
    server->succeed = true;
    StartChain(HudEvenetHandler::diamondReward);
    tw.step(3.1);
    EXPECT_EQ(server->sentAt.size(), 1u);
    EXPECT_FALSE(hud->recursiveCall);
    EXPECT_EQ(hud->updateGameInfoCounter, 0);
}

TEST_F(UploadChainTest, SignedOutNeitherSavesNorUploads) {
    account->signedIn = false;
    // The lot is not empty, so a save would be visible. "-1" is what the absent key reads, and 5 s
    // is well past the upload delay.
    lot->usedParkingLot[1] = 3;
    for (int turn : {1, 2, 3}) StartChain(turn);
    tw.step(5);
    EXPECT_TRUE(server->sentAt.empty());
    EXPECT_EQ(SavedLot(), "-1");
}

TEST_F(UploadChainTest, TheFirstLinkSavesItsMomentBeforeTheUpload) {
    // Slot 2 holding 4 is stored as the pair "2":4.
    lot->usedParkingLot[2] = 4;
    StartChain(HudEvenetHandler::unlockedCar);
    tw.step(3.1);
    EXPECT_EQ(SavedLot(), R"({"2":4})");
    EXPECT_EQ(server->sentAt.size(), 6u);
}

TEST_F(UploadChainTest, AChainThatJoinsARunningOneSavesItsOwnValueAndSharesTheCounter) {
    server->answerAtOnce = false;
    lot->usedParkingLot[1] = 2;
    StartChain(HudEvenetHandler::unlockedCar);
    tw.step(3.1);
    ASSERT_EQ(server->held.size(), 1u);
    EXPECT_EQ(SavedLot(), R"({"1":2})");

    // A second reward moment a second later, while the first upload is still out.
    lot->usedParkingLot[3] = 5;
    StartChain(HudEvenetHandler::unlockedCar);
    tw.step(3.1);
    ASSERT_EQ(server->held.size(), 2u);
    EXPECT_EQ(SavedLot(), R"({"1":2,"3":5})");
    EXPECT_TRUE(hud->recursiveCall);

    // Both chains fail through one counter: each failure is a retry of the same budget.
    server->answer(false);
    server->answer(false);
    EXPECT_EQ(hud->updateGameInfoCounter, 2);
    EXPECT_EQ(server->sentAt.size(), 4u);
    int answers = 0;
    // The limit of 50 keeps the test from hanging if the retries never run out.
    while (!server->held.empty() && answers < 50) {
        server->answer(false);
        ++answers;
    }
    EXPECT_TRUE(server->held.empty());
    EXPECT_FALSE(hud->recursiveCall);
    EXPECT_EQ(hud->updateGameInfoCounter, 0);
}

TEST_F(UploadChainTest, AReplyAfterTheSceneHasGoneIsIgnored) {
    server->answerAtOnce = false;
    StartChain(HudEvenetHandler::levelUp);
    tw.step(3.1);
    ASSERT_EQ(server->held.size(), 1u);
    tw.world.destroy(&hud->gameObject());
    tw.step(0.1);
    // A failed reply normally leads to a retry. With the hud destroyed, the count must stay at the
    // one upload already sent.
    server->answer(false);
    EXPECT_EQ(server->sentAt.size(), 1u);
}

}  // namespace
