#pragma once

// The player's level index, counted from 1, as the level manager holds it.
class PlayerLevel {
  public:
    static int Index();
};
