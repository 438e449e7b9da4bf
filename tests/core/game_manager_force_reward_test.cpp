#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/diamond_manager.h"
#include "core/force_reward_queue.h"
#include "tests/core/game_manager_fixture.h"
#include "tests/support/fake_server_api.h"

namespace {

std::string Queue() {
    return UplayerPrefs::GetString(ENUM_prefsKeys::ForceReward);
}

}  // namespace

// A scene with the manager, a recording server and the pages the payment goes through: the test
// decides whether a page is open and when the popup confirms.
class ForceRewardTest : public GameManagerTest {
  protected:
    void Start(const std::optional<std::string>& queue) {
        if (queue) UplayerPrefs::SetString(ENUM_prefsKeys::ForceReward, *queue);
        DiamondManager::quantity = 0;
        diamonds = tw.spawn<DiamondManager>("Diamonds", nullptr);
        server = tw.spawn<FakeServerApi>("Server", nullptr);
        gm = SpawnManager();
        ProbeAllLists(gm);
        gm->startupLoads.insert(gm->startupLoads.end(), extraLoads.begin(), extraLoads.end());
        gm->pages.allPagesDeactive = [this] { return !pageOpen; };
        gm->pages.showRewards = [this](int amount, std::function<void()> paid) {
            shown.push_back(amount);
            if (DiamondManager::ins != nullptr) DiamondManager::ins->Add(amount);
            pendingPaid = std::move(paid);
            if (confirmAtOnce) ConfirmPopup();
        };
        tw.step(5.05);  // the first cycle comes 5 s after the scene starts
    }

    void ConfirmPopup() {
        auto paid = std::move(pendingPaid);
        pendingPaid = nullptr;
        if (paid) paid();
    }

    FakeServerApi* server = nullptr;
    DiamondManager* diamonds = nullptr;
    std::vector<ManagerSteps::Step> extraLoads;  // run after the probes at start-up
    GameManager* gm = nullptr;
    bool pageOpen = false;
    bool confirmAtOnce = true;
    std::vector<int> shown;
    std::function<void()> pendingPaid;
};

struct QueueCase {
    const char* name;
    std::optional<std::string> stored;
    std::optional<std::string> reported;  // none: no report at all
    std::string afterPaid;                // the key once the reported amount is paid
    std::string afterFailure;             // the key after a failed report
};

class ForceRewardQueueCases : public ForceRewardTest,
                              public ::testing::WithParamInterface<QueueCase> {};

// The cycle reports the last amount that counts, with reward type "1"; a success pays exactly that
// amount and leaves the rest; a failure keeps every amount that counts.
TEST_P(ForceRewardQueueCases, ReportsTheLastAmountAndKeepsTheRest) {
    const QueueCase& c = GetParam();
    Start(c.stored);
    if (!c.reported) {
        EXPECT_TRUE(server->reports.empty());
        return;
    }
    ASSERT_EQ(server->reports.size(), 1u);
    EXPECT_EQ(server->reports[0].rewardValue, *c.reported);
    EXPECT_EQ(server->reports[0].rewardType, "1");

    server->answerReport(0, false, "Please try again later!");
    EXPECT_EQ(Queue(), c.afterFailure);
    EXPECT_TRUE(shown.empty());

    tw.step(60);
    ASSERT_EQ(server->reports.size(), 2u);
    server->answerReport(1, true);
    tw.stepFrames(1);
    EXPECT_EQ(shown, std::vector<int>{std::stoi(*c.reported)});
    EXPECT_EQ(Queue(), c.afterPaid);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ForceRewardQueueCases,
    ::testing::Values(QueueCase{"Absent", std::nullopt, std::nullopt, "", ""},
                      QueueCase{"Zero", "0", std::nullopt, "", ""},
                      QueueCase{"OnlyDiscarded", "-1_sep_0_sep__sep_x_sep_", std::nullopt, "", ""},
                      QueueCase{"TwoAppends", "-1_sep_5_sep__sep_7_sep_", "7", "5_sep_",
                                "5_sep_7_sep_"},
                      QueueCase{"LastOne", "-1_sep_25_sep_", "25", "0", "25_sep_"},
                      QueueCase{"NonNumbersDropped", "abc_sep_3_sep_-4_sep_", "3", "0", "3_sep_"},
                      QueueCase{"Blanks", " 12 _sep_", "12", "0", "12_sep_"}),
    [](const ::testing::TestParamInfo<QueueCase>& info) { return std::string(info.param.name); });

// The second cycle reports what remains: 7 first, then 5, then nothing.
TEST_F(ForceRewardTest, PaysFromTheEndOneAmountPerCycle) {
    Start("-1_sep_5_sep__sep_7_sep_");
    server->answerReport(0, true);
    tw.stepFrames(1);
    tw.step(60);
    ASSERT_EQ(server->reports.size(), 2u);
    EXPECT_EQ(server->reports[1].rewardValue, "5");
    server->answerReport(1, true);
    tw.stepFrames(1);
    EXPECT_EQ(shown, (std::vector<int>{7, 5}));
    EXPECT_EQ(Queue(), "0");
    tw.step(60);
    EXPECT_EQ(server->reports.size(), 2u);
}

// The popup waits for every page to close; meanwhile the amount stays stored (a quit now loses
// nothing) and the next cycle does not report it again (nothing is paid twice).
TEST_F(ForceRewardTest, AnAmountWaitingForItsPopupStaysQueuedAndIsNotReportedAgain) {
    pageOpen = true;
    Start("-1_sep_5_sep__sep_7_sep_");
    server->answerReport(0, true);
    tw.step(125);
    EXPECT_EQ(server->reports.size(), 1u);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(ForceRewardQueue::Parse(Queue()), (std::vector<int>{5, 7}));

    pageOpen = false;
    tw.stepFrames(2);
    EXPECT_EQ(shown, std::vector<int>{7});
    EXPECT_EQ(Queue(), "5_sep_");
}

// The piece leaves the queue when the popup credits it, not when it opens.
TEST_F(ForceRewardTest, TheAmountLeavesTheQueueOnlyWhenThePopupHasPaid) {
    confirmAtOnce = false;
    Start("-1_sep_7_sep_");
    server->answerReport(0, true);
    tw.stepFrames(1);
    ASSERT_EQ(shown, std::vector<int>{7});
    EXPECT_EQ(ForceRewardQueue::Parse(Queue()), std::vector<int>{7});
    tw.step(60);
    EXPECT_EQ(server->reports.size(), 1u);

    ConfirmPopup();
    EXPECT_EQ(Queue(), "0");
}

// An amount the server settings queue while a report is out is kept: the callback reads the key
// again and takes off only the reported piece.
TEST_F(ForceRewardTest, AnAmountQueuedDuringTheReportIsKept) {
    Start("-1_sep_7_sep_");
    UplayerPrefs::SetString(ENUM_prefsKeys::ForceReward, Queue() + "_sep_9_sep_");
    server->answerReport(0, true);
    tw.stepFrames(1);
    EXPECT_EQ(shown, std::vector<int>{7});
    EXPECT_EQ(Queue(), "9_sep_");
    tw.step(60);
    ASSERT_EQ(server->reports.size(), 2u);
    EXPECT_EQ(server->reports[1].rewardValue, "9");
}

// The same during a failed report: the new amount survives the rewrite.
TEST_F(ForceRewardTest, AFailedReportKeepsAnAmountQueuedMeanwhile) {
    Start("-1_sep_7_sep_");
    UplayerPrefs::SetString(ENUM_prefsKeys::ForceReward, Queue() + "_sep_9_sep_");
    server->answerReport(0, false, "Check your internet connection!");
    EXPECT_EQ(Queue(), "7_sep_9_sep_");
}

// No answer (the gate was closed): the key stays as it was and the same amount is reported again
// 60 s later; a late second success for it pays it once.
TEST_F(ForceRewardTest, AReportWithoutAnswerIsRepeatedAndPaidOnce) {
    Start("-1_sep_5_sep__sep_7_sep_");
    tw.step(60);
    ASSERT_EQ(server->reports.size(), 2u);
    EXPECT_EQ(server->reports[1].rewardValue, "7");
    EXPECT_EQ(Queue(), "-1_sep_5_sep__sep_7_sep_");

    server->answerReport(0, true);
    tw.stepFrames(1);
    server->answerReport(1, true);
    tw.stepFrames(1);
    EXPECT_EQ(shown, std::vector<int>{7});
    EXPECT_EQ(Queue(), "5_sep_");
}

// Without a reward popup in the game nothing can pay: the amount stays queued and is not
// reported again in this scene.
TEST_F(ForceRewardTest, WithoutAPopupTheAmountStaysQueued) {
    Start("-1_sep_7_sep_");
    gm->pages.showRewards = nullptr;
    server->answerReport(0, true);
    tw.step(61);
    EXPECT_EQ(server->reports.size(), 1u);
    EXPECT_EQ(ForceRewardQueue::Parse(Queue()), std::vector<int>{7});
}

struct RemoveCase {
    const char* name;
    std::string queue;
    int amount;
    std::size_t position;
    std::string expected;
};

class RemovePaidCases : public ::testing::TestWithParam<RemoveCase> {};

// Only the reported piece goes, wherever appends have put the others.
TEST_P(RemovePaidCases, RemovesOnlyThePaidPiece) {
    const RemoveCase& c = GetParam();
    EXPECT_EQ(ForceRewardQueue::RemovePaid(c.queue, c.amount, c.position), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Queues, RemovePaidCases,
    ::testing::Values(RemoveCase{"AtItsPosition", "5_sep_7_sep_", 7, 1, "5_sep_"},
                      RemoveCase{"AppendedAfter", "5_sep_7_sep_9_sep_", 7, 1, "5_sep_9_sep_"},
                      RemoveCase{"EqualAmountsKeepTheOther", "7_sep_7_sep_", 7, 1, "7_sep_"},
                      RemoveCase{"MovedTakesTheLastEqual", "7_sep_3_sep_7_sep_", 7, 5,
                                 "7_sep_3_sep_"},
                      RemoveCase{"GoneLeavesTheRest", "3_sep_", 7, 0, "3_sep_"},
                      RemoveCase{"LastLeavesZero", "-1_sep_7_sep_", 7, 0, "0"}),
    [](const ::testing::TestParamInfo<RemoveCase>& info) { return std::string(info.param.name); });

// The paid diamonds are stored when the piece leaves the queue, not at the next save: a stop in
// between would lose a reward the server already counts as paid. Without a store for them (no
// diamond manager, or one whose load failed) the piece stays queued for the next start.
TEST_F(ForceRewardTest, PaidDiamondsAreStoredBeforeThePieceLeavesTheQueue) {
    Start("-1_sep_7_sep_");
    server->answerReport(0, true);
    tw.stepFrames(1);
    ASSERT_EQ(shown, std::vector<int>{7});
    EXPECT_EQ(Count("save"), 0);
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::DiamondQuantity), "7");
    EXPECT_EQ(Queue(), "0");
}

// Without a store for the diamonds the piece is shown once, never reported again in the session,
// and neither the stored diamonds nor the queue change.
TEST_F(ForceRewardTest, WithoutADiamondManagerThePieceStaysQueued) {
    UplayerPrefs::SetString(ENUM_prefsKeys::DiamondQuantity, "40");
    Start("-1_sep_7_sep_");
    tw.world.destroy(&diamonds->gameObject());
    tw.stepFrames(1);
    server->answerReport(0, true);
    tw.step(61);
    EXPECT_EQ(shown, std::vector<int>{7});
    EXPECT_EQ(server->reports.size(), 1u);
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::DiamondQuantity), "40");
    EXPECT_EQ(ForceRewardQueue::Parse(Queue()), std::vector<int>{7});
}

TEST_F(ForceRewardTest, AfterAFailedDiamondLoadThePieceStaysQueued) {
    UplayerPrefs::SetString(ENUM_prefsKeys::DiamondQuantity, "40");
    extraLoads = {{"DiamondManager::LoadDiamondQuantity",
                   []() -> bool { throw std::runtime_error("CUSTOM ERROR! read"); }}};
    Start("-1_sep_7_sep_");
    server->answerReport(0, true);
    tw.step(61);
    EXPECT_EQ(shown, std::vector<int>{7});
    EXPECT_EQ(server->reports.size(), 1u);
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::DiamondQuantity), "40");
    EXPECT_EQ(ForceRewardQueue::Parse(Queue()), std::vector<int>{7});
}
