#pragma once

#include "core/enum_race_type.h"
#include "engine/behaviour.h"

class GameManager : public engine::Behaviour {
  public:
    static inline GameManager* ins = nullptr;
    // Which kind of scene runs; the event game reads and writes the "_e" twins of its keys.
    static inline ENUM_raceType enumRaceType = ENUM_raceType::central;
};
