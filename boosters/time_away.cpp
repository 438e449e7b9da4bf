/*
 * Passes on TimeManager's stored absence without changing or resetting it.
 */
#include "boosters/time_away.h"

#include "core/time_manager.h"

int TimeAway::Seconds() {
    return TimeManager::absceneSeconds;
}
