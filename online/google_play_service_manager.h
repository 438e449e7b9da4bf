#pragma once

#include <string>

#include "engine/behaviour.h"

// The game-services account: sign-in state, achievements and the one leaderboard. This build has
// no game-services platform, so the player is never signed in and nothing is reported. Reporting
// is virtual so that tests can record it.
class GooglePlayServiceManager : public engine::Behaviour {
  public:
    static inline GooglePlayServiceManager* ins = nullptr;

    bool signedIn = false;
    std::string emailAddress;

    void Awake() override;
    void OnDestroy() override;

    bool GetConnectionState() const { return signedIn; }
    std::string GetEmailAddress() const { return emailAddress; }

    // Progress of an achievement, 100 = unlocked. Failures are only logged.
    virtual void UnlockAchievement(const std::string& achievementID, double progress);
    virtual void IncrementalAchievement(const std::string& achivementID, int step);

    // Levels 5, 10, 20, 30, 40, 50 and 60 unlock their achievement; other levels nothing.
    void AchivementLevelUpCall(int level);
    // The car-collection quests that have an incremental achievement; other pairs nothing.
    void AchievementIncrementalAddByQuantity(int requireQuantity, int carRequireIndex,
                                             int progress);
    // Only the glory step 5000: one step when progress is above 0 and a multiple of
    // requireQuantity, else none. A requireQuantity of 0 or less counts as no step.
    void AchievementIncrementalAddByGloryQuestItem(int quest, int progress, int requireQuantity);
    // After a failed cloud load: signs a signed-in player out (saving first) and tells the player.
    void SignOutForLoadFailed();
};
