#include "boosters/offline_earning_manager.h"

#include <algorithm>

#include "core/not_built_yet.h"
#include "store/member_ship_manager.h"

namespace {

constexpr int kCapSeconds = 7200;
constexpr int kMemberCapSeconds = 86400;

}  // namespace

void OfflineEarningManager::SetOfflineErarningPrize(double prize, bool particles, int absence) {
    const bool member = MemberShipManager::IsMember();
    if (member) {
        description =
            "Your offline earning limit will be <color=#FFCF00>full after 24 hours</color>,\nclaim "
            "it every 24 hours to avoid losing your money";
        halfMark = "12:00 H";
        fullMark = "24:00 H";
    }
    offlinePrize = prize;
    particleState = particles;
    absenceTime = absence;
    const int cap = member ? kMemberCapSeconds : kCapSeconds;
    sliderValue = std::clamp(static_cast<float>(absence) / static_cast<float>(cap), 0.0f, 1.0f);
    LogNotBuiltYet("OfflineEarningManager", "prize texts of the window");
}
