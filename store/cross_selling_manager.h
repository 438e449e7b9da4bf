#pragma once

#include "engine/behaviour.h"
#include "engine/routine.h"

// Cross-promotion of the maker's two other games through a special box on the lot.
class CrossSellingManager : public engine::Behaviour {
  public:
    static inline CrossSellingManager* ins = nullptr;

    // A cross-promotion box is due; exactly one of the next two says which page it opens.
    bool timeToDropCrossSelling = false;
    bool firstCrossSelling = false;
    bool secondCrossSelling = false;
    // The second game comes first when both are due.
    bool turnFlag = false;

    void Awake() override;
    void OnDestroy() override;

    // Whether the first promoted game is installed. This build has no installed-app query, so
    // it never is.
    virtual bool FirstCrossSelling() const { return false; }
    // With false first stops every running check and sets turnFlag; in both cases starts the
    // check loop with a first wait of 60 s.
    void StartAfterLevelUp(bool firstCrossSelling);

  private:
    engine::Routine CrossSellingCheck(double waitSeconds);
};
