#pragma once

#include <string>
#include <vector>

#include "core/struct_level.h"
#include "engine/behaviour.h"

// The level table of the running scene: usable slots, race seats, rewards and the experience
// needed per player level. Levels count from 1; row k is level k + 1.
//
// Past the table's n rows, level L repeats the last row's slots and seats, pays no diamonds, and
// multiplies the last row's coin reward and experience by (L - n + 1): level n + 1 pays twice the
// last row's coins and needs twice its experience.
//
// A table that is missing, unreadable, empty, or has a row needing no experience (which would
// let one merge climb levels forever) is refused at load: `levels` stays empty, the reason is
// logged, and the load and every lookup raise a "CUSTOM ERROR! " exception instead of reading
// outside the table.
class LevelRepository : public engine::Behaviour {
  public:
    static inline LevelRepository* ins = nullptr;

    std::vector<STRUCT_level> levels;
    // Resource path of the table, set in the scene before the object wakes.
    std::string assetsUrl = "Jsons/REPO_levels";

    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "LevelRepository"; }

    // The creation step: reads the table (shipped resources in the main game and the event test
    // mode, else the event content) and numbers the rows. Raises on a refused table.
    void LoadTable();

    // The row of `level`, or the extended row past the table. A level below 1 is read as 1.
    STRUCT_level GetLevelByIndex(int level) const;
    // That row's diamonds; 0 past the table. A level below 1 is read as 1.
    int GetDiamondLevelByIndex(int level) const;

  private:
    int checkedLevel(int level, const char* operation) const;
};
