// The calendar page of DailyRewardsManager: week blocks, day rows, their states and countdowns,
// and the scroll to the current row.
#include <algorithm>
#include <cstdio>

#include "boosters/daily_reward_item.h"
#include "boosters/daily_reward_seventh_day_item_model.h"
#include "boosters/daily_reward_sixth_day_item_model.h"
#include "boosters/daily_rewards_manager.h"
#include "core/development_manager.h"
#include "core/h_debug.h"
#include "core/splash_manager.h"
#include "core/time_manager.h"
#include "core/uplayer_prefs.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/game_time.h"
#include "engine/image.h"
#include "engine/scroll_rect.h"
#include "engine/text.h"
#include "engine/world.h"
#include "hud/hud_evenet_handler.h"

namespace {

constexpr const char* kClass = "DailyRewardsManager";
// Number of layout rows that SnapToValue divides by. A week takes three of them (days 1 to 3, days
// 4 to 6, day 7), so nine rows span three weeks, and a row index of 9 maps to the bottom of the
// page.
constexpr int kSnapRows = 9;
constexpr float kClaimFontSize = 80;
constexpr float kCountdownFontSize = 60;

// Pads to at least two digits: 7 gives "07" and a negative value gives "00". Nothing is cut at the
// top, so 125 hours would print as "125".
std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", std::max(value, 0));
    return text;
}

void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->setActive(shown);
}

template <class T>
void Show(T* component, bool shown) {
    if (component != nullptr) component->gameObject().setActive(shown);
}

// Without a DevelopmentManager in the scene, a temporary one supplies its default interval.
// BuildRowState adds the result to the stored claim time, so both must be in the same unit.
int ClaimInterval() {
    return DevelopmentManager::ins != nullptr ? DevelopmentManager::ins->DailyRewardClaimTime
                                              : DevelopmentManager().DailyRewardClaimTime;
}

}  // namespace

// Ends by setting both flags whether or not a result arrived, so they mean that the attempt is
// over, not that the page has rows.
engine::Routine DailyRewardsManager::InitalDailyRewardPage() {
    co_await engine::wait::endOfFrame();
    if (!dailRewardResult) {
        Show(gameInfoFailedGo, false);
    } else {
        CreateElementOfDaily();
        // Rows are filled before the scroll starts because indexToSnap is set while the current
        // row's state is built. The loop runs over the rows that really exist, which can be fewer
        // than planned when CreateElementOfDaily gave up early.
        for (int i = 0; i < static_cast<int>(listOfElement.size()); ++i) FillRow(i);
        SnapToValue(indexToSnap, kSnapRows);
        if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->CloseLoadingPage();
    }
    dailyStartupHandled = true;
    resultUILoeded = true;
}

// Countdowns and the scroll are stopped before anything is destroyed. A countdown looks its row up
// in listOfElement on every tick, so one left running would index an emptied list. The three lists
// are cleared together because they describe the same rows.
void DailyRewardsManager::ClearPage() {
    for (DailyRewardDayRow* row : listOfElement) StopRoutine(row->countdown);
    StopRoutine(snapRoutine_);
    for (DailyRewardItem* week : listOfWeekItem) world().destroy(&week->gameObject());
    listOfWeekItem.clear();
    listOfElement.clear();
    rowIndex.clear();
    Show(gameInfoFailedGo, false);
    if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->CloseLoadingPage();
}

// Rebuilds the page from nothing, so calling it again does not add a second set of weeks. Six day
// rows and then the week's own seventh row are appended per week, which makes entry i of
// listOfElement day i % 7 + 1 of week i / 7 + 1. FillRow depends on that order. An early return
// leaves the rows made so far in the lists.
void DailyRewardsManager::CreateElementOfDaily() {
    latestDailyReward = std::max(UplayerPrefs::GetInt(ENUM_prefsKeys::DailyRewardsItem), 0);
    ClearPage();
    if (rewardWeekParent == nullptr || !world().hasTemplate(rewardWeekItem)) {
        HDebug::Log(kClass, "the calendar page has no week template or holder");
        return;
    }
    // Integer division drops an incomplete week: 20 entries give 2 weeks.
    const int weeks = ShownEntries() / kDaysPerWeek;
    int layoutRow = 0;
    for (int w = 0; w < weeks; ++w) {
        auto* week = world().instantiate(rewardWeekItem, rewardWeekParent)->getComponent<DailyRewardItem>();
        if (week == nullptr || week->seventhDayItem == nullptr || !world().hasTemplate(week->sixthDayItem)) {
            HDebug::Log(kClass, "the week template lacks its rows");
            return;
        }
        week->gameObject().setActive(true);
        listOfWeekItem.push_back(week);
        if (week->weekTextNumber != nullptr) week->weekTextNumber->text = "Week " + std::to_string(w + 1);
        for (int day = 1; day < kDaysPerWeek; ++day) {
            // A new layout row begins at days 1 and 4, and once more for day 7. Week one therefore
            // uses rows 1, 2 and 3, and week two rows 4, 5 and 6. rowIndex gets one entry for each
            // row in listOfElement, so the same index serves both.
            if (day == 1 || day == 4) ++layoutRow;
            auto* row = world()
                            .instantiate(week->sixthDayItem, week->dailyRewardSixItemParent)
                            ->getComponent<DailyRewardSixthDayItemModel>();
            if (row == nullptr) {
                HDebug::Log(kClass, "the day template has no day row");
                return;
            }
            row->gameObject().setActive(true);
            if (row->daysText != nullptr) row->daysText->text = "Day " + std::to_string(day);
            listOfElement.push_back(row);
            rowIndex.push_back(layoutRow);
        }
        ++layoutRow;
        week->seventhDayItem->gameObject().setActive(true);
        if (week->seventhDayItem->daysText != nullptr) week->seventhDayItem->daysText->text = "Day 7";
        listOfElement.push_back(week->seventhDayItem);
        rowIndex.push_back(layoutRow);
    }
}

// The one bounds-checked way to a reward. A missing result, day or slot gives null, which the text
// and sprite helpers turn into an empty string. The pointer refers into dailRewardResult, so it
// must not be kept after that result is replaced.
const ResulRewards* DailyRewardsManager::RewardAt(int i, int j) const {
    if (!dailRewardResult || i < 0 || i >= static_cast<int>(dailRewardResult->daily.size()))
        return nullptr;
    const auto& rewards = dailRewardResult->daily[static_cast<std::size_t>(i)].rewards;
    if (j < 0 || j >= static_cast<int>(rewards.size())) return nullptr;
    return &rewards[static_cast<std::size_t>(j)];
}

std::string DailyRewardsManager::SpriteOf(int i, int j) const {
    const ResulRewards* reward = RewardAt(i, j);
    // Reward types count from 1 and the table from 0: type 1 reads entry 0, and type kRewardTypes
    // reads the last one.
    if (reward == nullptr || reward->type < 1 || reward->type > kRewardTypes) return "";
    return spriteOfDailyRewardTypes[static_cast<std::size_t>(reward->type - 1)];
}

std::string DailyRewardsManager::GetQuantity(int i, int j) const {
    const ResulRewards* reward = RewardAt(i, j);
    // From type 6 on there is no number, because those descriptions already carry their amount, as
    // in "4h of Income".
    if (reward == nullptr || reward->type >= 6) return "";
    return std::to_string(reward->quantity);
}

std::string DailyRewardsManager::SetDescription(int i, int j) const {
    const ResulRewards* reward = RewardAt(i, j);
    if (reward == nullptr || reward->type < 1 || reward->type > kRewardTypes) return "";
    return description[static_cast<std::size_t>(reward->type - 1)];
}

std::string DailyRewardsManager::RewardText(int i, int j) const {
    // An unknown type has no description, and testing that first keeps a bare quantity off the
    // row. Type 4 with quantity 50 gives "50 Diamonds".
    if (SetDescription(i, j).empty()) return "";
    return GetQuantity(i, j) + " " + SetDescription(i, j);
}

// Index 6 is a seventh day, since (6 + 1) % 7 is 0, while index 7 is day 1 of the next week. The
// caller must keep i inside listOfElement, as it is not checked here.
void DailyRewardsManager::FillRow(int i) {
    if ((i + 1) % kDaysPerWeek != 0) {
        auto* row = dynamic_cast<DailyRewardSixthDayItemModel*>(listOfElement[static_cast<std::size_t>(i)]);
        if (row == nullptr) return;
        if (row->imagePrize != nullptr) row->imagePrize->sprite = SpriteOf(i, 0);
        if (row->descriptionText != nullptr) row->descriptionText->text = RewardText(i, 0);
        SetSixthDayRewardButton(i);
        return;
    }
    auto* row = dynamic_cast<DailyRewardSeventhDayItemModel*>(listOfElement[static_cast<std::size_t>(i)]);
    if (row == nullptr) return;
    // A seventh day has three prize slots. A slot without a reward gets an empty sprite name and
    // empty text, so nothing from an earlier fill stays behind.
    for (int j = 0; j < 3; ++j) {
        const auto k = static_cast<std::size_t>(j);
        if (row->imagePrize[k] != nullptr) row->imagePrize[k]->sprite = SpriteOf(i, j);
        if (row->descriptionText[k] != nullptr) row->descriptionText[k]->text = RewardText(i, j);
    }
    SeventhDayDailyRewardButton(i);
}

void DailyRewardsManager::SetSixthDayRewardButton(int i) {
    BuildRowState(i, false);
}

void DailyRewardsManager::SeventhDayDailyRewardButton(int i) {
    BuildRowState(i, true);
}

// Compares the row with the number of days already claimed. With latestDailyReward at 3, indices 0
// to 2 are taken, index 3 is the current day, and later ones stay as the template made them. Only
// the current row goes on to write remainingTime and indexToSnap, which the whole page shares.
void DailyRewardsManager::BuildRowState(int i, bool seventhDay) {
    if (i < 0 || i >= static_cast<int>(listOfElement.size())) return;
    DailyRewardDayRow* row = listOfElement[static_cast<std::size_t>(i)];
    // A row built again (its time ran out, or a list came while the page is up) keeps one
    // listener and one countdown.
    if (row->claimListener != 0 && row->claimButton != nullptr)
        row->claimButton->onClick.removeListener(row->claimListener);
    row->claimListener = 0;
    StopRoutine(row->countdown);

    if (i < latestDailyReward) {
        Show(row->claimButton, false);
        Show(row->dailyClaimedDarkImage, true);
        Show(row->status, true);
        if (row->status != nullptr) row->status->sprite = spriteDailyRewardStatus;
        Show(row->claimText, false);
        return;
    }
    if (i > latestDailyReward) return;

    // The sum is the moment the next claim falls due, given as hours, minutes and seconds still to
    // wait. Converting to double before the addition avoids integer overflow.
    remainingTime = TimeManager::TimeStampToTimeElement(
        static_cast<double>(UplayerPrefs::GetInt(ENUM_prefsKeys::DailyRewardsTime)) + ClaimInterval());
    Show(row->status, false);
    Show(row->claimText, true);
    if (remainingTime.H < 1 && remainingTime.M < 1 && remainingTime.S < 1) {
        if (row->claimText != nullptr) {
            row->claimText->fontSize = kClaimFontSize;
            row->claimText->text = "Claim";
        }
        Show(row->claimButton, true);
        if (row->claimButton != nullptr)
            row->claimListener = row->claimButton->onClick.addListener([this, seventhDay] {
                // The stored day is read at the click, not when the listener is made: 3 days
                // claimed asks for day 4. An ordinary day resets sevethDayCount before the claim,
                // whereas a seventh day sets it to 3 only afterwards, so that claim starts with
                // the earlier value.
                if (!seventhDay) sevethDayCount = 0;
                OnClickedClaime(UplayerPrefs::GetInt(ENUM_prefsKeys::DailyRewardsItem) + 1);
                if (seventhDay) sevethDayCount = 3;
            });
    } else {
        Show(row->claimButton, false);
        if (row->claimText != nullptr) row->claimText->fontSize = kCountdownFontSize;
        row->countdown = StartRoutine(SetTimerText(i));
    }
    if (i < static_cast<int>(rowIndex.size())) indexToSnap = rowIndex[static_cast<std::size_t>(i)];
}

// True tells SetTimerText to end, since the rebuild has already dealt with the row. BuildRowState
// measures the wait again from the stored time, so if the ticks ran ahead of the clock it starts a
// new countdown instead of showing the claim button.
bool DailyRewardsManager::CheckEnableClaimButton(int i) {
    if (remainingTime.H > 0 || remainingTime.M > 0 || remainingTime.S > 0) return false;
    BuildRowState(i, (i + 1) % kDaysPerWeek == 0);
    return true;
}

// Takes a second off before showing it, borrowing from the larger units: 1:00:00 first appears as
// "00 : 59 : 59". The final "00 : 00 : 00" stays up for a second before the next pass finds the
// time used up and rebuilds the row.
engine::Routine DailyRewardsManager::SetTimerText(int i) {
    while (true) {
        if (CheckEnableClaimButton(i)) co_return;
        STRUCT_timeElement& t = remainingTime;
        if (t.S > 0) {
            --t.S;
        } else if (t.M > 0) {
            --t.M;
            t.S = 59;
        } else if (t.H > 0) {
            --t.H;
            t.M = 59;
            t.S = 59;
        } else {
            co_return;
        }
        timeCount = TwoDigits(t.H) + " : " + TwoDigits(t.M) + " : " + TwoDigits(t.S);
        DailyRewardDayRow* row = listOfElement[static_cast<std::size_t>(i)];
        if (row->claimText != nullptr) row->claimText->text = timeCount;
        co_await engine::wait::seconds(1);
    }
}

// Turns a layout row into a scroll position, where 1 is the top, and pushes it away from the
// middle. Row 5 of 9 gives 0.444, an offset of 0.022 and a target of 0.422; row 1 gives 0.889, an
// offset of -0.156 and a target clamped to 1. The total must not be zero.
void DailyRewardsManager::SnapToValue(int index, int total) {
    snappedBefore = true;
    valueToSnap = 1.0f - static_cast<float>(index) / static_cast<float>(total);
    yOffset = 0.2f - 0.4f * std::clamp(valueToSnap, 0.0f, 1.0f);
    valueToSnap = std::clamp(valueToSnap - yOffset, 0.0f, 1.0f);
    StopRoutine(snapRoutine_);
    snapRoutine_ = StartRoutine(_SnapToValue());
}

engine::Routine DailyRewardsManager::_SnapToValue() {
    while (SplashManager::PageShown()) co_await engine::wait::seconds(0.1);
    co_await engine::wait::seconds(0.2);
    if (parentScroll == nullptr) co_return;
    // With nine rows this covers rows 1 and 2, whose targets are 1 and 0.889. Row 3 comes to 0.733
    // and is scrolled to gradually.
    if (valueToSnap > 0.8f) {
        parentScroll->setVerticalNormalizedPosition(1);
        co_return;
    }
    while (true) {
        const float from = parentScroll->verticalNormalizedPosition();
        const float step = scrollSpeed * static_cast<float>(time().deltaTime);
        // The step depends on frame time, so the speed does not vary with the frame rate. Capping
        // it with min or max returns the target itself on arrival, which is why the exact float
        // comparison below can end the loop.
        const float to = from < valueToSnap ? std::min(from + step, valueToSnap)
                                            : std::max(from - step, valueToSnap);
        parentScroll->setVerticalNormalizedPosition(to);
        // A page shorter than its view does not scroll at all.
        if (to == valueToSnap || parentScroll->verticalNormalizedPosition() == from) co_return;
        co_await engine::wait::nextFrame();
    }
}
