/*
 * Tracks whether an event check is still needed and logs a placeholder where the event check or
 * download would run.
 */
#include "online/event_game_manager.h"

#include "core/game_manager.h"
#include "core/not_built_yet.h"
#include "core/uplayer_prefs.h"
#include "engine/singleton.h"

void EventGameManager::Awake() {
    engine::claimSingleton(ins, this);
}

void EventGameManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

engine::Routine EventGameManager::CheckingEveryFewMinutes() {
    // Only bit 0 matters: state 2 still checks, state 3 does not.
    if ((state & 1) == 0) LogNotBuiltYet("EventGameManager", "ServerApi event check");
    co_return;
}

void EventGameManager::CheckOfflineExistEvent() {
    if (GameManager::enumRaceType != ENUM_raceType::central) return;
    // The absent value means no end time was ever stored, so there is nothing to load.
    if (UplayerPrefs::GetInt(ENUM_prefsKeys::EventExpiredTime) == UplayerPrefs::kAbsentInt) return;
    LogNotBuiltYet("EventGameManager", "AssetBundleNewLoader event download");
}

void EventGameManager::GetResultOfEvent() {
    // No server in this build: there is never a reward of a past event to show.
}
