#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

// The race seats: a column of signs beside the race start, one lit per racing car, and the text
// "(lit/count)" under it. With 4 signs or more a running light sweeps the column while no car
// races. The count is the level's `signs`, plus 2 for a member.
class RacePathLimitationManager : public engine::Behaviour {
  public:
    static inline RacePathLimitationManager* ins = nullptr;

    static constexpr double kFirstBuildDelay = 0.1;  // seconds after creation
    static constexpr int kRunningLightMinSigns = 4;
    static constexpr double kRunningLightWait = 1;
    static constexpr double kRunningLightStep = 0.15;
    static constexpr int kMemberExtraSigns = 2;

    // A sign's look: its sprite name and the colour the plain-shape renderer draws.
    struct SignSprite {
        std::string sprite;
        engine::Color color;
    };

    std::string singleSign = "Prefabs/RaceSign";  // sign template
    engine::GameObject* SignsParent = nullptr;    // "Sign Parent", made under the scene's parents
    std::vector<engine::GameObject*> signs;       // top first
    engine::GameObject* startPointTransform = nullptr;
    engine::GameObject* racePathStatistic = nullptr;              // parent of the text
    std::string statisticTemplate = "Prefabs/RacePathStatistic";  // the text template
    engine::GameObject* InstantiatedStatistic = nullptr;
    engine::SpriteRenderer* endPointFlag = nullptr;
    std::array<SignSprite, 3> signSprite;  // 0 off, 1 lit, 2 half-lit
    std::vector<SignSprite> allSprites;    // the lit look of each race-earning step
    engine::RoutineHandle SignAnimationCorutine;

    float heightOfSingleSign = 0;  // height of the sign template's picture, measured at creation
    int currentLevelIndex = 0;
    int levelSignCount = 0;
    std::uint8_t lastTurnedOnIndex = 0;  // lit signs = racing cars

    // The first instance wins; a later one destroys its own scene object. Measures the sign
    // height and builds the column kFirstBuildDelay seconds later.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "RacePathLimitationManager"; }

    // Rebuilds the column for the current level (at most 255 signs); for a level-up (and the
    // earning upgrade and membership) it relights one sign per racing car, at most the count.
    void GenerateACompleteStatistic(bool isForLevelUp);
    // Free seats: signs - lit ones. A car may be sent racing only while it is positive.
    int GetRacePathCapacity() const;
    // One seat taken: stops the running light, lights the next sign, rewrites the text. The
    // caller has checked for a free seat.
    void TurnOnLastSign();
    // One seat freed (never below none); with no car left and more than 3 signs the running
    // light starts again.
    void TurnOffLastSign();
    // For race-earning step `index` (< 0: none owned, nothing changes): the lit look becomes
    // allSprites[index] and the finish flag takes the step's colour.
    void ChangeFlagAndSignsColor(int index);

    // "(" lit "/" count ")".
    std::string StatisticText() const;
    int SignCount() const { return static_cast<int>(signs.size()); }
    // Which look (0 off, 1 lit, 2 half-lit) a sign shows; -1 outside the column.
    int SignLook(int sign) const;
    bool RunningLightOn() const { return SignAnimationCorutine.running(); }

  private:
    engine::Routine FirstBuild();
    engine::Routine RunningLight();
    void StartRunningLight();
    void StopRunningLight();
    void SetLook(int sign, int look);
    void RewriteText();
    void DestroyColumn();
    std::vector<int> looks_;
};
