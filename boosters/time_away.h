#pragma once

// The seconds the game was away, as the time manager measured them at the last scene start or
// resume. The boosters subtract it from their saved countdowns.
class TimeAway {
  public:
    static int Seconds();
};
