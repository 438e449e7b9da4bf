/*
 * Turns the board layout into the race scene in two stages. Registering stores builder functions
 * under template paths, which run later when something asks the world for a path; building creates
 * the fixed objects at once, from the track to the seat column. The drawn lane and the cars'
 * motion come from the same closed lap. Parts are joined by references and template names written
 * into component fields, while the callbacks into the core look up the current manager at the
 * moment of the call and do nothing when there is none.
 */
#include "gameplay/race_track_builder.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "core/board_layout.h"
#include "core/level_manager.h"
#include "core/parents_repository.h"
#include "core/time_manager.h"
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/box_collider.h"
#include "engine/circle_collider.h"
#include "engine/find_in_scene.h"
#include "engine/game_object.h"
#include "engine/particle_emitter.h"
#include "engine/polyline.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "gameplay/box_manager.h"
#include "gameplay/car_controller.h"
#include "gameplay/car_templates.h"
#include "gameplay/drop_to_race_fx_controller.h"
#include "gameplay/endpoint_controller.h"
#include "gameplay/race_path_limitation_manager.h"
#include "gameplay/race_path_manager.h"
#include "hud/particle_pool_manager.h"
#include "hud/reward_after_round.h"

namespace {

using engine::FindInScene;

using Shape = engine::SpriteRenderer::Shape;

constexpr float kLaneWidth = RaceTrackBuilder::kLaneWidth;
constexpr engine::Vec2 kRaceCarSize{0.8f, 0.45f};
constexpr float kRaceCarRadius = 0.22f;
// 1.0 by 0.3, so the bar overhangs the 0.9 lane by 0.05 on each side. It is placed without
// rotation and therefore lies across the lane only where the track runs along y.
constexpr engine::Vec2 kFinishSize{kLaneWidth + 0.1f, 0.3f};
// The drop area is larger than the painted "GO" pad of 1.0 by 0.9: a point 0.1 beside the pad, or
// 0.05 above or below it, still falls inside.
constexpr engine::Vec2 kStartMarkerSize{1.2f, 1.0f};
// A sign's frame is taller than its light: the column steps by frame height - 0.5, so a light
// of 0.28 (14 pixels in the portrait window) leaves a thin gap to the next one.
constexpr engine::Vec2 kSignFrame{0.4f, 0.82f};
constexpr float kSignLight = 0.28f;
// The finish flag beside the line: a pole inside the loop with its cloth at the top, flying inward.
constexpr engine::Vec2 kFlagPole{0.07f, 1.0f};
constexpr engine::Vec2 kFlagCloth{0.42f, 0.3f};
constexpr engine::Color kPoleColor{0.55f, 0.56f, 0.60f, 1};
constexpr int kCarLayer = 9;  // the drop query's layer, shared with the parked cars

// Sort orders: the track under the lot's slots, racing cars over it, texts on top.
constexpr int kTrackOrder = -5;
// The centre lines reach this value too, as kTrackOrder + 1, and the sign lights sit one higher at
// -3, so road, marks and lights stay below the racing cars at 4.
constexpr int kMarkOrder = -4;
constexpr int kRaceCarOrder = 4;
constexpr int kTextOrder = 20;

engine::SpriteRenderer* Paint(engine::GameObject& object, Shape shape, engine::Vec2 size,
                              engine::Color color, int order, std::string label = {}) {
    auto* sprite = object.addComponent<engine::SpriteRenderer>();
    sprite->shape = shape;
    sprite->size = size;
    sprite->color = color;
    sprite->sortingOrder = order;
    sprite->label = std::move(label);
    return sprite;
}

float Degrees(engine::Vec3 from, engine::Vec3 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi_v<float>;
}

engine::GameObject* BuildRaceCar(engine::World& world, engine::GameObject* parent, int level,
                                 const engine::Polyline& lap) {
    engine::GameObject* car = world.createObject("RaceCar" + std::to_string(level), parent);
    car->tag = RaceTrackBuilder::kRaceCarTag;
    Paint(*car, Shape::RoundedRectangle, kRaceCarSize, CarTemplates::CarColor(level), kRaceCarOrder,
          std::to_string(level))
        ->sprite = "Cars/topDown";
    car->addComponent<engine::CircleCollider>(kRaceCarRadius)->isTrigger = true;
    engine::GameObject* exhaust = world.createObject("Exhaust", car);
    exhaust->transform.localPosition = {-kRaceCarSize.x / 2, 0, 0};
    auto* animator = car->addComponent<engine::Animator>();
    // A lap takes the same 60 s whatever the track's length, so a longer layout makes the cars
    // cover ground faster and leaves the lap time alone.
    engine::AnimatorState round;
    round.name = CarController::kRoundState;
    round.length = RaceTrackBuilder::kLapSeconds;
    round.loop = true;
    round.path = lap;
    animator->addState(round);
    auto* controller = car->addComponent<CarController>();
    controller->carIndex = level;
    controller->_animator = animator;
    controller->exhaustPosition = exhaust;
    return car;
}

// Registers 64 levels in two path forms, 128 templates; the car path and the motor path of a level
// build the same object. Level and lap are captured by value because the builders run after this
// function's locals are gone. A changed layout therefore reaches new cars only after registering
// again.
void RegisterRaceCars(engine::World& world, const BoardLayout& layout) {
    const engine::Polyline lap = RaceTrackBuilder::LapPath(layout);
    for (int level = 1; level <= RaceTrackBuilder::kMaxCarLevels; ++level)
        for (bool motors : {false, true})
            world.registerTemplate(RaceTrackBuilder::RaceCarPath(level, motors),
                                   [level, lap](engine::World& w, engine::GameObject* parent) {
                                       return BuildRaceCar(w, parent, level, lap);
                                   });
}

void RegisterEffects(engine::World& world) {
    world.registerTemplate(
        RaceTrackBuilder::kSignTemplate, [](engine::World& w, engine::GameObject* parent) {
            engine::GameObject* sign = w.createObject("Sign", parent);
            // The frame is not drawn; its renderer carries the 0.82 height that the column spacing
            // is worked out from, while the child light is what shows.
            Paint(*sign, Shape::Rectangle, kSignFrame, {0, 0, 0, 0}, kMarkOrder)->visible = false;
            engine::GameObject* light = w.createObject("Light", sign);
            Paint(*light, Shape::Circle, {kSignLight, kSignLight}, {0.25f, 0.25f, 0.28f, 1},
                  kMarkOrder + 1);
            return sign;
        });
    world.registerTemplate(RaceTrackBuilder::kStatisticTemplate,
                           [](engine::World& w, engine::GameObject* parent) {
                               engine::GameObject* root = w.createObject("Statistic", parent);
                               // The text stands beside the column's first sign, not on it.
                               engine::GameObject* text = w.createObject("Text", root);
                               text->transform.localPosition = {0.95f, 0.9f, 0};
                               Paint(*text, Shape::RoundedRectangle, {0.95f, 0.4f},
                                     {0.12f, 0.13f, 0.16f, 1}, kTextOrder, "(0/0)");
                               return root;
                           });
    world.registerTemplate(
        RaceTrackBuilder::kRewardTemplate, [](engine::World& w, engine::GameObject* parent) {
            engine::GameObject* root = w.createObject("RewardAfterRound", parent);
            auto* reward = root->addComponent<RewardAfterRound>();
            reward->rewardText = Paint(*root, Shape::RoundedRectangle, {1.5f, 0.45f},
                                       {0.13f, 0.42f, 0.20f, 1}, kTextOrder);
            return root;
        });
    world.registerTemplate(
        RaceTrackBuilder::kEndPointParticle, [](engine::World& w, engine::GameObject* parent) {
            engine::GameObject* root = w.createObject("EndPointParticle", parent);
            auto* emitter = root->addComponent<engine::ParticleEmitter>();
            emitter->duration = 0.6f;
            emitter->startLifetime = 0.6f;
            emitter->startSpeed = 1.5f;
            emitter->startSize = 0.15f;
            emitter->burstCount = 12;
            emitter->startColor = {1.0f, 0.84f, 0.2f, 1};
            emitter->sortingOrder = kTextOrder;
            return root;
        });
}

// Makes one rectangle per pair of neighbouring points and one joint at the pair's first point.
// Because the lap ends on its starting point, a square arrives as 5 points and gives 4 pieces and
// 4 joints; an open path would lack the joint at its last point.
void DrawTrack(engine::World& world, engine::GameObject* track, const engine::Polyline& lap) {
    const auto& points = lap.points();
    // Written as i + 1 < size because size() - 1 on an empty lap would wrap to a huge unsigned
    // number. With fewer than two points nothing is drawn.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const engine::Vec3 a = points[i], b = points[i + 1];
        engine::GameObject* piece = world.createObject("Lane" + std::to_string(i), track);
        piece->transform.localPosition = {(a.x + b.x) / 2, (a.y + b.y) / 2, 0.5f};
        piece->transform.localRotation = Degrees(a, b);
        Paint(*piece, Shape::Rectangle, {engine::distance(a, b), kLaneWidth},
              RaceTrackBuilder::kTrackColor, kTrackOrder);
        // As a child of the piece the line inherits its rotation, and its order, one above the
        // track, keeps the round joints from covering it.
        engine::GameObject* line = world.createObject("Line", piece);
        line->transform.localPosition = {0, 0, -0.01f};
        Paint(*line, Shape::Rectangle, {engine::distance(a, b), 0.05f},
              RaceTrackBuilder::kLaneColor, kTrackOrder + 1);
        // A round joint at every bend, so that the pieces meet without gaps or spikes.
        engine::GameObject* joint = world.createObject("Bend" + std::to_string(i), track);
        joint->transform.localPosition = {a.x, a.y, 0.5f};
        Paint(*joint, Shape::Circle, {kLaneWidth, kLaneWidth}, RaceTrackBuilder::kTrackColor,
              kTrackOrder);
    }
}

// The lit looks of the ten race-earning steps.
std::vector<RacePathLimitationManager::SignSprite> StepLooks() {
    // The loop below counts to 10, so this table and that bound must change together: a shorter
    // table would be read past its end.
    const engine::Color colors[] = {{0.35f, 0.85f, 0.35f, 1}, {0.30f, 0.80f, 0.75f, 1},
                                    {0.30f, 0.60f, 0.95f, 1}, {0.55f, 0.45f, 0.95f, 1},
                                    {0.85f, 0.40f, 0.90f, 1}, {0.95f, 0.40f, 0.55f, 1},
                                    {0.95f, 0.55f, 0.25f, 1}, {0.95f, 0.80f, 0.25f, 1},
                                    {0.85f, 0.95f, 0.30f, 1}, {1.0f, 1.0f, 1.0f, 1}};
    std::vector<RacePathLimitationManager::SignSprite> looks;
    for (int i = 0; i < 10; ++i) looks.push_back({"Signs/lit" + std::to_string(i), colors[i]});
    return looks;
}

}  // namespace

// The layout is const, so its path is copied before closing: A, B, C becomes A, B, C, A. An empty
// path stays empty, since front() on an empty vector is undefined.
engine::Polyline RaceTrackBuilder::LapPath(const BoardLayout& layout) {
    std::vector<engine::Vec3> points = layout.track.path;
    if (!points.empty()) points.push_back(points.front());
    return engine::Polyline(std::move(points));
}

// Registration takes its names from here, so a lookup that spells a path differently finds no
// template. Level 3 with motors gives "Prefabs/Motors/motor3/topDown".
std::string RaceTrackBuilder::RaceCarPath(int level, bool motors) {
    return motors ? "Prefabs/Motors/motor" + std::to_string(level) + "/topDown"
                  : "Prefabs/Cars/car" + std::to_string(level) + "/topDown";
}

// Call this once LevelManager and TimeManager are in the scene: one that is not found is skipped
// and its link stays as it was. The callbacks capture nothing and read ins on each call, so they
// follow whichever manager is current.
void RaceTrackBuilder::LinkToCore(engine::World& world) {
    if (auto* level = FindInScene<LevelManager>(world))
        level->links.generateACompleteStatistic = [](bool isForLevelUp) {
            if (RacePathLimitationManager::ins != nullptr)
                RacePathLimitationManager::ins->GenerateACompleteStatistic(isForLevelUp);
        };
    if (auto* time = FindInScene<TimeManager>(world))
        time->links.makingStartRandomBox = [](int seconds) {
            if (BoxManager* boxes = BoxManager::ins)
                boxes->StartRoutine(boxes->MakingStartRandomBox(seconds));
        };
}

void RaceTrackBuilder::RegisterTemplates(engine::World& world, const BoardLayout& layout) {
    RegisterRaceCars(world, layout);
    RegisterEffects(world);
}

// Templates are registered first because components added below are given their names. The start
// marker and the flag come before the seat column, which keeps references to both. Only the
// managers go under `parent`; the track is a root object.
RaceTrackBuilder::Race RaceTrackBuilder::build(engine::World& world, const BoardLayout& layout,
                                               engine::GameObject* parent) {
    RegisterTemplates(world, layout);
    Race race;
    race.track = world.createObject("RaceTrack");
    DrawTrack(world, race.track, LapPath(layout));

    // The drop marker: the collider the drop query hits and the marker of the distance search.
    race.startPoint = world.createObject("StartPoint", race.track);
    race.startPoint->tag = kStartPointTag;
    race.startPoint->layer = kCarLayer;
    race.startPoint->transform.localPosition = {layout.track.startPoint.x,
                                                layout.track.startPoint.y, 0};
    race.startPoint->addComponent<engine::BoxCollider>(kStartMarkerSize);
    Paint(*race.startPoint, Shape::RoundedRectangle, {kLaneWidth + 0.1f, kLaneWidth}, kStartColor,
          kMarkOrder, "GO");
    world.createObject("StartPointDistanceHandler", race.startPoint)->tag =
        "StartPointDistanceHandler";

    // The finish line across the lane, its trigger, pulse, sound and pools; the flag beside it.
    race.endPoint = world.createObject("EndPoint", race.track);
    race.endPoint->tag = kEndPointTag;
    race.endPoint->transform.localPosition = {layout.track.endPoint.x, layout.track.endPoint.y, 0};
    race.endPoint->addComponent<engine::BoxCollider>(kFinishSize)->isTrigger = true;
    Paint(*race.endPoint, Shape::Rectangle, kFinishSize, kFinishColor, kMarkOrder)->sprite =
        "Track/finish";
    auto* pulse = race.endPoint->addComponent<engine::Animator>();
    // The idle state loops, while the pulse plays once for 0.3 s and takes its name from
    // EndpointController's constant so that the two stay in step.
    pulse->addState({"Idle", 1, true, {}, {}});
    pulse->addState({EndpointController::kPulseState, 0.3f, false, {}, {}});
    race.endPoint->addComponent<engine::AudioSource>();
    auto* pool = race.endPoint->addComponent<ParticlePoolManager>();
    pool->refObject = kRewardTemplate;
    pool->refObjectParticle = kEndPointParticle;
    pool->particlePosition = layout.track.endPoint;
    auto* finish = race.endPoint->addComponent<EndpointController>();
    finish->_animator = pulse;
    finish->coinIndicatorTemplate = kRewardTemplate;
    engine::GameObject* flag = world.createObject("Flag", race.endPoint);
    // x is -(0.45 + 0.2) = -0.65, which puts the pole 0.2 outside the lane's left edge; y is 0.5 -
    // 0.2 = 0.3, so the pole runs from 0.2 below the line's centre to 0.8 above it.
    flag->transform.localPosition = {-(kLaneWidth / 2 + 0.2f), kFlagPole.y / 2 - 0.2f, 0};
    Paint(*flag, Shape::Rectangle, kFlagPole, kPoleColor, kMarkOrder);
    engine::GameObject* cloth = world.createObject("Cloth", flag);
    // Half of both widths, (0.07 + 0.42) / 2 = 0.245, makes the cloth's right edge meet the pole's
    // left edge; half the height difference, 0.35, makes their tops level.
    cloth->transform.localPosition = {-(kFlagPole.x + kFlagCloth.x) / 2,
                                      (kFlagPole.y - kFlagCloth.y) / 2, 0};
    auto* flagPicture = Paint(*cloth, Shape::Rectangle, kFlagCloth, kFinishColor, kMarkOrder);

    race.managers = world.createObject("RaceManagers", parent);
    race.managers->addComponent<RacePathManager>();
    race.managers->addComponent<DropToRaceFxController>();
    race.managers->addComponent<BoxManager>();

    // The column hangs from the race start: its manager stands at the offset that brings the
    // first sign to the layout's seat column.
    engine::GameObject* statistic = world.createObject("RacePathStatistic", race.track);
    race.seats = world.createObject("RacePathLimitationManager", race.managers);
    // With a start at (2, -3) and a column at (3, -1) the manager stands at (1, 2). The world
    // position is set, not the local one, so that a `parent` away from the origin does not shift
    // the column.
    const engine::Vec3 offset = layout.track.seatColumn - layout.track.startPoint;
    race.seats->setWorldPosition({offset.x, offset.y, 0});
    auto* seats = race.seats->addComponent<RacePathLimitationManager>();
    seats->singleSign = kSignTemplate;
    seats->statisticTemplate = kStatisticTemplate;
    seats->startPointTransform = race.startPoint;
    seats->racePathStatistic = statistic;
    seats->endPointFlag = flagPicture;
    // The off colour repeats the one the sign template gives its light, and the lit colour equals
    // the first entry of StepLooks; change them together to keep the signs consistent.
    seats->signSprite = {{{"Signs/off", {0.25f, 0.25f, 0.28f, 1}},
                          {"Signs/lit", {0.35f, 0.85f, 0.35f, 1}},
                          {"Signs/half", {0.25f, 0.50f, 0.28f, 1}}}};
    seats->allSprites = StepLooks();
    return race;
}
