#pragma once

#include <string>

#include "engine/math.h"

namespace engine {
class GameObject;
class Polyline;
class World;
}  // namespace engine
class BoardLayout;

// Builds the race part of the main scene from the layout data: the track (its drawn loop and the
// race start marker tagged "StartPoint"), the finish line tagged "EndPoint" with its trigger,
// the seat column's manager, the race managers and the box manager; and registers the templates
// they create: the racing cars "Prefabs/Cars/carK/topDown" (and "Prefabs/Motors/motorK/topDown"),
// the seat sign, the seat text, the lap-amount text and the finish particle.
//
// A racing car: tag "raceCar", a trigger circle, a CarController with carIndex K, an animator
// whose default state "Round" moves it once round the closed track in 60 s at speed 1 (so it
// starts at the race start), and an "Exhaust" child.
class RaceTrackBuilder {
  public:
    static constexpr const char* kStartPointTag = "StartPoint";
    static constexpr const char* kEndPointTag = "EndPoint";
    static constexpr const char* kRaceCarTag = "raceCar";
    static constexpr const char* kSignTemplate = "Prefabs/RaceSign";
    static constexpr const char* kStatisticTemplate = "Prefabs/RacePathStatistic";
    static constexpr const char* kRewardTemplate = "Prefabs/RewardAfterRound";
    static constexpr const char* kEndPointParticle = "Prefabs/EndPointParticle";
    static constexpr int kMaxCarLevels = 64;
    static constexpr float kLapSeconds = 60;
    static constexpr float kLaneWidth = 0.9f;  // the track's width across its path

    static constexpr engine::Color kTrackColor{0.22f, 0.23f, 0.26f, 1};
    static constexpr engine::Color kLaneColor{0.85f, 0.85f, 0.80f, 1};
    static constexpr engine::Color kFinishColor{0.95f, 0.95f, 0.95f, 1};
    static constexpr engine::Color kStartColor{0.20f, 0.65f, 0.95f, 1};

    struct Race {
        engine::GameObject* track = nullptr;
        engine::GameObject* startPoint = nullptr;  // the drop marker
        engine::GameObject* endPoint = nullptr;    // the finish line
        engine::GameObject* managers = nullptr;    // race managers and the box manager
        engine::GameObject* seats = nullptr;       // RacePathLimitationManager
    };

    // `parent` holds the managers (the board's manager object, or a root when null). The
    // anchors and parents repositories must exist (the board builds them first).
    static Race build(engine::World& world, const BoardLayout& layout,
                      engine::GameObject* parent = nullptr);

    static void RegisterTemplates(engine::World& world, const BoardLayout& layout);
    // Points the core's links at the race and the boxes: the level-up's rebuild of the seat
    // column (LevelManager) and the offline boxes (TimeManager), on the managers in the scene.
    static void LinkToCore(engine::World& world);
    // The closed lap: the layout's path with its first point repeated at the end.
    static engine::Polyline LapPath(const BoardLayout& layout);
    // "Prefabs/Cars/car3/topDown", with motors in the event scene's shipped views.
    static std::string RaceCarPath(int level, bool motors);
};
