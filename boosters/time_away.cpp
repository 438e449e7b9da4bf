#include "boosters/time_away.h"

#include "core/not_built_yet.h"

int TimeAway::Seconds() {
    LogNotBuiltYet("TimeAway", "TimeManager::absceneSeconds");
    return 0;
}
