#pragma once

namespace engine {
class World;
}  // namespace engine

// Builds the offline-earnings window, hidden, under the HUD's full-screen layer and hands it to
// GameHudManager, so that the time manager shows it after an absence. Without the HUD's
// switchboard or GameHudManager nothing is built.
class OfflineEarningWindowBuilder {
  public:
    static constexpr const char* kWindow = "OfflineEarningWindow";
    static constexpr const char* kCollectButton = "OfflineCollectButton";
    static constexpr const char* kAdsButton = "OfflineAdsButton";
    static constexpr const char* kMembershipButton = "OfflineMembershipButton";
    static constexpr const char* kDiamondShopButton = "OfflineDiamondShopButton";
    static constexpr const char* kBonusLine = "OfflineBonusLine";
    static constexpr const char* kAdsCheck = "OfflineAdsCheck";

    static void Build(engine::World& world);
};
