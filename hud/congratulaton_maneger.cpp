/*
 * Runs the reward popup from request to payment. Each opening is packed as a closure that writes
 * the kind's fields and fills the view; Open shows it at once or queues it, and Show runs the
 * closure. The fields therefore describe the popup on screen, and the confirm button can pay from
 * them through CongratulatonPayment. Closing hides the page, after which the OpenInTurn routine
 * shows the next opening on a later frame. A Progress object shared with the opening lets
 * ShowRewards follow one particular popup through the queue.
 */
#include "hud/congratulaton_maneger.h"

#include <utility>

#include "core/common_functions.h"
#include "core/game_manager.h"
#include "core/glory_collected_repositories.h"
#include "core/h_debug.h"
#include "core/time_wrap.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "hud/congratulaton_gui_manager.h"
#include "hud/congratulaton_payment.h"
#include "hud/event_handle_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/reward_fly_in.h"
#include "online/firebase_analytics.h"
#include "store/google_moblie_ad_script.h"

namespace {

constexpr const char* kClass = "CongratulatonManeger";
constexpr engine::Vec2 kTapToCloseLower{0, -300};

using Gui = CongratulatonGuiManager;

void SetGate(bool open) {
    if (EventHandleManager::ins == nullptr) return;
    if (open)
        EventHandleManager::ins->ActiveMouse();
    else
        EventHandleManager::ins->InactiveMouse();
}

// A missing HUD or shop window counts as not shown, so OpenAfterShop does not wait for a window
// that is not there.
bool ShopWindowShown() {
    const HudEvenetHandler* hud = HudEvenetHandler::ins;
    return hud != nullptr && hud->shopWindow != nullptr && hud->shopWindow->activeInHierarchy();
}

}  // namespace

void CongratulatonManeger::Awake() {
    engine::claimSingleton(ins, this);
}

void CongratulatonManeger::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void CongratulatonManeger::Update() {
    // ShowRewards waits for `closed`, which a page hidden from outside would otherwise not set.
    // Before the first popup `shown` is false, so the hidden page is not taken for a closed one.
    if (current_.progress->shown && !current_.progress->closed && !PageShown())
        current_.progress->closed = true;
}

bool CongratulatonManeger::PageShown() const {
    return congratulatonPage != nullptr && congratulatonPage->activeInHierarchy();
}

// ---- openings ----

void CongratulatonManeger::SetCongratulatonEvent(ENUM_luckyBonus enumLuckyBonus) {
    // The closure may run much later, when this opening's turn comes, so it captures its arguments
    // by value. The fields are written inside it and not here, because the popup now on screen
    // still needs its own values when it is confirmed.
    Open(Opening([this, enumLuckyBonus] {
        _enumCongratulatonState = ENUM_congratulatonState::luckyBonus;
        Gui& gui = *CongratulatonGuiManager;
        switch (enumLuckyBonus) {
            case ENUM_luckyBonus::_4h:
                gui.SetCongratulatonGui(Gui::fourHours, "x4h");
                break;
            case ENUM_luckyBonus::_x4Cars:
                gui.SetCongratulatonGui(Gui::cars, "x4");
                break;
            case ENUM_luckyBonus::_20Diamond:
                gui.SetCongratulatonGui(Gui::diamonds, "x20");
                break;
            case ENUM_luckyBonus::_2Day:
                gui.SetCongratulatonGui(Gui::diamonds, "x2 day");
                break;
            case ENUM_luckyBonus::_earning5x:
                gui.SetCongratulatonGui(Gui::earnings5x, "x5 Earnings");
                break;
            case ENUM_luckyBonus::_1Day:
                gui.SetCongratulatonGui(Gui::oneDay, "x1 day");
                break;
            case ENUM_luckyBonus::_150s:
                gui.SetCongratulatonGui(Gui::seconds150, "x150s");
                break;
            case ENUM_luckyBonus::_3Diamond:
                gui.SetCongratulatonGui(Gui::diamonds, "x3");
                break;
            default:
                break;  // the view stays as it was
        }
    }));
}

void CongratulatonManeger::SetTourRewardCongratulatonEvent() {
    // The empty second argument is `paid`; the true marks the opening as the tour's, which
    // ConfrimButton checks before it looks at the kind.
    Open(Opening(
        [this] {
            _enumCongratulatonState = ENUM_congratulatonState::luckyBonus;
            CongratulatonGuiManager->SetCongratulatonGui(Gui::diamonds, "x3");
        },
        {}, true));
}

void CongratulatonManeger::SetWrapCongratulatonEvent(ENUM_wrapState enumWrapState,
                                                     const std::string& coin) {
    Open(Opening([this, enumWrapState, coin] {
        _enumCongratulatonState = ENUM_congratulatonState::timeWrap;
        Gui& gui = *CongratulatonGuiManager;
        switch (enumWrapState) {
            case ENUM_wrapState::_4h:
                gui.SetCongratulatonGui(Gui::fourHours, "X" + coin);
                break;
            case ENUM_wrapState::_24h:
                gui.SetCongratulatonGui(Gui::oneDay, "X" + coin);
                break;
            case ENUM_wrapState::_48h:
            case ENUM_wrapState::_xh:
                gui.SetCongratulatonGui(Gui::hours48, "X" + coin);
                break;
        }
        _enumWrapState = enumWrapState;
    }));
}

void CongratulatonManeger::SetQuestCongratuatonEvent(ENUM_questPrizeType enumQuestBonus,
                                                     int prize) {
    Open(Opening([this, enumQuestBonus, prize] {
        _enumCongratulatonState = ENUM_congratulatonState::questBonu;
        Gui& gui = *CongratulatonGuiManager;
        switch (enumQuestBonus) {
            case ENUM_questPrizeType::diamond:
                gui.SetCongratulaton_Quest_Diamond(prize);
                break;
            case ENUM_questPrizeType::coin:
                gui.SetCongratulatonGui(Gui::coins, "X" + std::to_string(prize));
                break;
            // For a badge, `prize` is the index of the glory image and not an amount.
            case ENUM_questPrizeType::achiement:
                gui.SetCongratulaton_Quest_Glory(
                    GloryCollectedRepositories::ins != nullptr
                        ? GloryCollectedRepositories::ins->GetGloryImageByIndex(prize)
                        : "");
                break;
        }
        _enumQuestBonus = enumQuestBonus;
        questPrize = prize;
    }));
}

void CongratulatonManeger::SetShopCongratuatonEvent(ENUM_shopRewardType enumShopRewardType,
                                                    int count, std::function<void()> paid) {
    OpenShopReward(enumShopRewardType, count, std::move(paid));
}

// Returns the opening's Progress so that ShowRewards can wait for this very popup; the public
// SetShopCongratuatonEvent drops it.
std::shared_ptr<CongratulatonManeger::Progress> CongratulatonManeger::OpenShopReward(
    ENUM_shopRewardType type, int count, std::function<void()> paid) {
    return Open(Opening(
        [this, type, count] {
            _enumCongratulatonState = ENUM_congratulatonState::diamondShop;
            Gui& gui = *CongratulatonGuiManager;
            if (type == ENUM_shopRewardType::TimeWrap) {
                // Worked out when the popup shows, so a queued one displays the value of that
                // moment.
                const double coins = TimeWrap::GetCoinByDays(count);
                gui.SetCongratulatonGui(Gui::hours48,
                                        "X" + CommonFunctions::GetShowableCoinWithUnit(coins));
            } else {
                // A bought or granted pack pays what it says: no ad doubling here.
                gui.SetCongratulatonGui(Gui::diamonds, "X" + std::to_string(count));
            }
            _enumShopRewardType = type;
            shopCount = count;
        },
        std::move(paid)));
}

void CongratulatonManeger::SetSpeedBoosterRewardCongratuatonEvent(
    ENUM_boosterReward enumBoosterReward, double coin) {
    Open(Opening([this, enumBoosterReward, coin] {
        _enumCongratulatonState = ENUM_congratulatonState::boosterReward;
        // The view gets only a shortened text, so the exact amount is kept here for the payment.
        coinValue = coin;
        CongratulatonGuiManager->SetCongratulatonGui(
            Gui::coins, "X" + CommonFunctions::GetShowableCoinWithUnit(coin));
        _enumBoosterReward = enumBoosterReward;
    }));
}

void CongratulatonManeger::FirstCrossCongratulation() {
    Open(Opening([this] {
        _enumCongratulatonState = ENUM_congratulatonState::firstCrossReward;
        CongratulatonGuiManager->SetCongratulation_FirstCrossInstall();
    }));
}

void CongratulatonManeger::SecondCrossCongratulation() {
    Open(Opening([this] {
        _enumCongratulatonState = ENUM_congratulatonState::secondCrossReward;
        CongratulatonGuiManager->SetCongratulation_SecondCrossInstall();
    }));
}

void CongratulatonManeger::SetRewardBoxCongratulationEvent(
    RewardBoxManager::EnumRewardBoxType rewardBoxType) {
    Open(Opening([this, rewardBoxType] {
        _enumCongratulatonState = ENUM_congratulatonState::rewardBox;
        const RewardBoxManager* box = RewardBoxManager::ins;
        CongratulatonGuiManager->SetCongratulatonGui_RewardBox(
            box != nullptr ? box->GetRewardSprite(rewardBoxType) : "",
            box != nullptr ? box->GetRewardTextCongrats(rewardBoxType) : "");
    }));
}

void CongratulatonManeger::SetOtherShopCongratonEvent(ENUM_OtherShopItemType itemType,
                                                      const std::string& icon, int percent) {
    // The text is built at the call, not when the popup shows, so the race type of the purchase
    // counts. With 20 percent, an earnings upgrade in the central race reads "Cars earnings
    // Increase 20%"; another item outside it reads "All Planes 20% off".
    const std::string vehicles =
        GameManager::enumRaceType == ENUM_raceType::central ? "Cars" : "Planes";
    const std::string info = itemType == ENUM_OtherShopItemType::raceEarningIncreasement
                                 ? vehicles + " earnings Increase " + std::to_string(percent) + "%"
                                 : "All " + vehicles + " " + std::to_string(percent) + "% off";
    StartRoutine(OpenAfterShop(Opening([this, icon, info] {
        _enumCongratulatonState = ENUM_congratulatonState::otherShop;
        CongratulatonGuiManager->SetCongratulaton_OtherShop(icon, info);
    })));
}

// While it waits here the opening is not yet in `waiting_`, so openings requested later can be
// shown first. Once both windows are gone it still goes through Open and queues behind those
// already waiting.
engine::Routine CongratulatonManeger::OpenAfterShop(Opening opening) {
    while (PageShown() || ShopWindowShown()) co_await engine::wait::nextFrame();
    Open(std::move(opening));
}

// With diamonds to show, the wait is for that popup's own `closed`, which also holds while it is
// queued behind others; a look at the page alone could end in the gap between two popups. With 0
// diamonds it waits until the page is hidden, and `paid` is not called. The warp popup is skipped
// when `times` is 0 or less.
engine::Routine CongratulatonManeger::ShowRewards(int diamonds, int times,
                                                  std::function<void()> paid) {
    std::shared_ptr<Progress> progress;
    if (diamonds > 0)
        progress = OpenShopReward(ENUM_shopRewardType::Diamonds, diamonds, std::move(paid));
    // Checked every frame, so the gap after the confirm is 2.5 s to within a frame.
    while (progress ? !progress->closed : PageShown()) co_await engine::wait::nextFrame();
    co_await engine::wait::seconds(kRewardsGapSeconds);
    if (times > 0) SetShopCongratuatonEvent(ENUM_shopRewardType::TimeWrap, times);
}

// ---- the queue ----

std::shared_ptr<CongratulatonManeger::Progress> CongratulatonManeger::Open(Opening opening) {
    // Copied before the opening is moved away, since a moved-from shared_ptr is null.
    auto progress = opening.progress;
    // The page is also hidden for a moment between one popup's closing and OpenInTurn's next look.
    // Testing the queue as well keeps a new opening from overtaking those that wait.
    if (!PageShown() && waiting_.empty()) {
        Show(std::move(opening));
        return progress;
    }
    waiting_.push_back(std::move(opening));
    if (!openingInTurn_) StartRoutine(OpenInTurn());
    return progress;
}

// Shows at most one opening per frame, and only while the page is hidden. There is no wait between
// finding the queue empty and clearing the flag, so an opening is either seen by this loop or
// makes Open start a new one.
engine::Routine CongratulatonManeger::OpenInTurn() {
    openingInTurn_ = true;
    while (!waiting_.empty()) {
        co_await engine::wait::nextFrame();
        if (PageShown()) continue;
        // Taken out of the queue before it shows, so `waiting_` holds only what comes after the
        // popup on screen, as ConfrimButton expects.
        Opening next = std::move(waiting_.front());
        waiting_.pop_front();
        Show(std::move(next));
    }
    openingInTurn_ = false;
}

void CongratulatonManeger::Show(Opening opening) {
    current_ = std::move(opening);
    ++shownCount_;
    SetGate(false);
    HudEvenetHandler::SetShown(congratulatonPage, true);
    current_.progress->shown = true;
    if (CongratulatonGuiManager == nullptr) {
        HDebug::Log(kClass, "the popup has no view");
        return;
    }
    current_.fill();
}

void CongratulatonManeger::Close() {
    if (congratulatonPage != nullptr) congratulatonPage->setActive(false);
    current_.progress->closed = true;
}

// ---- paying ----

void CongratulatonManeger::ConfrimButton() {
    // A payment that fails is logged; the popup still closes and the board opens.
    world().guard(kClass, [this] {
        // The tour's popup has the kind luckyBonus, for which Pay would hand out the wheel's last
        // prize; the mark is therefore tested first and the fixed 3 diamonds are paid.
        if (current_.tourReward) {
            CongratulatonPayment::AddDiamonds(kTourRewardDiamonds);
            RewardFlyIn::CollectDiamonds(kClass);
        } else {
            CongratulatonPayment::Pay(*this);
        }
    });
    // The next waiting opening shuts the board again at once; leave it shut for that one.
    if (waiting_.empty()) SetGate(true);
    Close();
    // `current_` still holds the confirmed popup here: Close leaves it in place, and queued
    // openings come up on a later frame.
    if (current_.paid) world().guard(kClass, current_.paid);
}

// ---- doubling a small diamond prize ----

void CongratulatonManeger::ConfirmAdsButton() {
    if (GoogleMoblieAdScript::ins == nullptr) {
        HDebug::Log(kClass, "no GoogleMoblieAdScript in the scene");
        return;
    }
    auto self = handleAs<CongratulatonManeger>();
    // The ad answers later, so the popup's number is remembered. If popup 5 asked and popup 6 is
    // on screen by then, the numbers differ and nothing is paid. If 5 was closed with no successor
    // the number still matches, and PageShown turns the answer away.
    const long shown = shownCount_;
    GoogleMoblieAdScript::ins->ShowRewardBasedAd([self, shown](bool ok) {
        // Logged ahead of the checks, so the ad's result is counted even when the popup has gone.
        FirebaseAnalytics::LogEvent(kAdEvent, kAdParameter, ok ? "True" : "False");
        CongratulatonManeger* popup = self.get();
        // A late answer for a popup that is no longer the one shown pays nothing.
        if (!ok || popup == nullptr || popup->shownCount_ != shown || !popup->PageShown()) return;
        popup->GiveReward();
    });
}

void CongratulatonManeger::GiveReward() {
    // The quest window that opens again keeps the board until it closes; the gate is left.
    if (_enumCongratulatonState == ENUM_congratulatonState::questBonu)
        CongratulatonPayment::ReopenQuestWindow();
    Close();
    world().guard(kClass, [this] {
        // A prize of 3 pays 6. Pay is not called on this path, so this is the whole payment and
        // not an addition to the single prize.
        CongratulatonPayment::AddDiamonds(2.0 * questPrize);
        RewardFlyIn::CollectDiamonds(kClass);
    });
    if (current_.paid) world().guard(kClass, current_.paid);
}

// Moves the label only. The view's fills show or hide it but do not move it back, so the lower
// place also holds for later popups.
void CongratulatonManeger::TapToCloseGoLower() {
    Gui* gui = CongratulatonGuiManager;
    if (gui == nullptr || gui->tapToClose == nullptr) return;
    if (auto* rect = gui->tapToClose->getComponent<engine::RectTransform>())
        rect->anchoredPosition = kTapToCloseLower;
}
