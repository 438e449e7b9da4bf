#pragma once

#include <string>

#include "core/enum_daily_mode.h"
#include "core/enum_quest_status.h"
#include "core/enum_race_type.h"

// One quest of the achievement or the daily table. In the table text `Status`, `raceType` and
// `dailyMode` are member names ("available", "central", "watchedAds"); the typed read leaves
// them out and QuestRepository reads them from the text's tree.
struct STRUCT_quest {
    int Id = 0;  // the row's position from 0, set at load
    std::string Title;
    ENUM_questStatus Status = ENUM_questStatus::notAvailable;
    int PrizeValue = 0;
    int RequireQuantity = 0;
    int RequireCarIndex = 0;
    int Progress = 0;
    int minimumRequiredCarIndex = 0;  // car level from which the quest is offered
    ENUM_raceType raceType = ENUM_raceType::central;
    int nextQuest = 0;  // position of the quest that follows when this one is done; 0 or less: none
    ENUM_dailyMode dailyMode = ENUM_dailyMode::watchedAds;

    template <class V>
    void visitFields(V&& visit) {
        visit("Id", Id);
        visit("Title", Title);
        visit("PrizeValue", PrizeValue);
        visit("RequireQuantity", RequireQuantity);
        visit("RequireCarIndex", RequireCarIndex);
        visit("Progress", Progress);
        visit("minimumRequiredCarIndex", minimumRequiredCarIndex);
        visit("nextQuest", nextQuest);
    }
};
