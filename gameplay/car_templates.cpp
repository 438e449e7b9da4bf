#include "gameplay/car_templates.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/board_layout.h"
#include "core/car_repository.h"
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "gameplay/box_controller.h"
#include "gameplay/car_drag.h"
#include "gameplay/merging_mechanism.h"
#include "gameplay/parked_car_controller.h"
#include "gameplay/returning_car_controller.h"
#include "gameplay/single_park_lot_controller.h"
#include "gameplay/vip_park_lot_controller.h"

namespace {

using Shape = engine::SpriteRenderer::Shape;

// A slot stands at the idle scale the drag gives back to a slot it stops aiming at; its parts
// are drawn in local units so that the slot has the layout's size at that scale.
constexpr float kSlotScale = 0.1396639f;
constexpr float kColumnStep = 2.4f;  // distance of two slot columns in the layouts
constexpr float kRowStep = 1.75f;    // distance of two slot rows
constexpr float kScreenMargin = 0.1f;
constexpr int kMembersOnlyClass = 9;  // lots from this size class are only ever a member's

engine::SpriteRenderer* Paint(engine::GameObject& object, Shape shape, engine::Vec2 size,
                              engine::Color color, int sortingOrder, std::string label = {}) {
    auto* sprite = object.addComponent<engine::SpriteRenderer>();
    sprite->shape = shape;
    sprite->size = size;
    sprite->color = color;
    sprite->sortingOrder = sortingOrder;
    sprite->label = std::move(label);
    return sprite;
}

engine::GameObject* BuildSlot(engine::World& world, engine::GameObject& lot,
                              const BoardLayout::Slot& slot, engine::Vec2 plateSize) {
    engine::GameObject* object = world.createObject("Slot" + std::to_string(slot.index), &lot);
    object->tag = CarTemplates::kSlotTag;
    object->transform.localPosition = slot.position;
    object->transform.localScale = {kSlotScale, kSlotScale, 1};
    const engine::Vec2 local{plateSize.x / kSlotScale, plateSize.y / kSlotScale};
    object->addComponent<engine::BoxCollider>(local);

    // Child 0: the plate number under the car; child 1: the plate the drag tints.
    engine::GameObject* number = world.createObject("PlateNumber", object);
    const engine::Vec2 tag{0.62f / kSlotScale, 0.34f / kSlotScale};
    number->transform.localPosition = {0, (-plateSize.y / 2 + 0.24f) / kSlotScale, 0};
    auto* text = Paint(*number, Shape::RoundedRectangle, tag, {0.16f, 0.18f, 0.22f, 1}, 1,
                       SingleParkLotController::kEmptyPlate);
    engine::GameObject* plate = world.createObject("BigPlate", object);
    Paint(*plate, Shape::RoundedRectangle, local, CarTemplates::kPlateColor, 0);

    auto* controller = object->addComponent<SingleParkLotController>();
    controller->index = slot.index;
    controller->plateNumber = text;
    return object;
}

// Member covers beside the last row of a lot, where a member's bigger lot puts its extra slots;
// a row below when the sides leave the screen. Lots only members get have none.
std::vector<engine::Vec3> CoverPositions(const BoardLayout& layout, const BoardLayout::Lot& lot) {
    if (lot.level >= kMembersOnlyClass || lot.slots.empty()) return {};
    float lowest = lot.slots.front().position.y;
    for (const auto& slot : lot.slots) lowest = std::min(lowest, slot.position.y);
    float left = 0, right = 0;
    bool first = true;
    for (const auto& slot : lot.slots) {
        if (std::abs(slot.position.y - lowest) > 0.01f) continue;
        left = first ? slot.position.x : std::min(left, slot.position.x);
        right = first ? slot.position.x : std::max(right, slot.position.x);
        first = false;
    }
    const float halfScreen = layout.screenWidth() / 2 - kScreenMargin;
    if (right + kColumnStep + layout.slotSize.x / 2 <= halfScreen)
        return {{left - kColumnStep, lowest, 0}, {right + kColumnStep, lowest, 0}};
    return {{-kColumnStep / 2, lowest - kRowStep, 0}, {kColumnStep / 2, lowest - kRowStep, 0}};
}

engine::GameObject* BuildLot(engine::World& world, engine::GameObject* parent,
                             const BoardLayout& layout, const BoardLayout::Lot& lot) {
    engine::GameObject* root = world.createObject("Lot" + std::to_string(lot.level), parent);
    for (const auto& slot : lot.slots) BuildSlot(world, *root, slot, layout.slotSize);
    engine::GameObject* covers = world.createObject("Covers", root);
    int n = 0;
    for (const engine::Vec3& position : CoverPositions(layout, lot)) {
        engine::GameObject* cover = world.createObject("Cover" + std::to_string(++n), covers);
        cover->transform.localPosition = position;
        cover->addComponent<engine::BoxCollider>(layout.slotSize);
        Paint(*cover, Shape::RoundedRectangle, layout.slotSize, CarTemplates::kCoverColor, 0,
              "VIP");
        cover->addComponent<VipParkLotController>();
    }
    return root;
}

// The car's moves: a pop from small to a little over its size and back for a new car, and a
// sideways shake for the two cars of a merge, the target to the right first, the dragged car to
// the left, so that they shake against each other.
void AddCarMoves(engine::Animator& animator) {
    constexpr float kShakeUnits = 0.09f;
    constexpr int kShakeSwings = 6;
    animator.addState({CarTemplates::kIdleState, 1, true, {}, {}});
    engine::AnimatorState zoom{CarTemplates::kZoomInState, CarTemplates::kZoomInSeconds};
    zoom.scale.keys = {{0, 0.2f}, {0.2f, 1.12f}, {CarTemplates::kZoomInSeconds, 1}};
    animator.addState(zoom);
    for (const auto& [name, side] :
         {std::pair{MergingMechanism::kRightShake, 1.0f}, {MergingMechanism::kLeftShake, -1.0f}}) {
        engine::AnimatorState shake{name, CarTemplates::kShakeSeconds};
        shake.offsetX = engine::AnimationCurve::Shake(CarTemplates::kShakeSeconds,
                                                      side * kShakeUnits, kShakeSwings);
        animator.addState(shake);
    }
}

engine::GameObject* BuildParkedCar(engine::World& world, engine::GameObject* parent, int level,
                                   const std::string& name) {
    engine::GameObject* car = world.createObject(name, parent);
    car->tag = CarTemplates::kCarTag;
    car->layer = CarTemplates::kCarLayer;
    auto* collider = car->addComponent<engine::BoxCollider>(CarTemplates::kCarSize);
    collider->isTrigger = true;

    // Child 0: the picture (hidden while the car is in its box); child 1: the box.
    engine::GameObject* picture = world.createObject("Picture", car);
    // The sprite name gives the HUD's car images the same figure as the lot.
    Paint(*picture, Shape::Car, CarTemplates::kCarSize, CarTemplates::CarColor(level), 2,
          std::to_string(level))
        ->sprite = "Cars/side";
    auto* animator = picture->addComponent<engine::Animator>();
    AddCarMoves(*animator);
    // The box the car arrives in: child 1 holds the box itself, hidden until a box drop.
    engine::GameObject* gift = world.createObject("GiftBox", car, false);
    engine::GameObject* box = world.createObject("Box", gift);
    Paint(*box, Shape::RoundedRectangle, {1.1f, 1.0f}, CarTemplates::kBoxColor, 3);
    BoxController::AddTo(*box);

    car->addComponent<CarDrag>()->carIndex = level;
    car->addComponent<engine::AudioSource>();  // the merge, swap, box and race-drop sounds
    car->addComponent<ParkedCarController>();
    car->addComponent<ReturningCarController>();
    return car;
}

}  // namespace

void CarTemplates::RegisterAll(engine::World& world, const BoardLayout& layout) {
    RegisterParkingLots(world, layout);
    RegisterParkedCars(world);
    RegisterSlotBoarder(world, layout);
}

void CarTemplates::RegisterParkingLots(engine::World& world, const BoardLayout& layout) {
    for (const auto& lot : layout.lots) {
        world.registerTemplate(lot.layoutTemplate,
                               [layout, lot](engine::World& w, engine::GameObject* parent) {
                                   return BuildLot(w, parent, layout, lot);
                               });
    }
}

void CarTemplates::RegisterParkedCars(engine::World& world) {
    for (int level = 1; level <= kMaxCarLevels; ++level) {
        for (bool motors : {false, true}) {
            const std::string name = (motors ? "motor" : "car") + std::to_string(level);
            world.registerTemplate(ParkedCarPath(level, motors),
                                   [level, name](engine::World& w, engine::GameObject* parent) {
                                       return BuildParkedCar(w, parent, level, name);
                                   });
        }
    }
}

void CarTemplates::RegisterSlotBoarder(engine::World& world, const BoardLayout& layout) {
    const engine::Vec2 size{layout.slotSize.x + 0.16f, layout.slotSize.y + 0.16f};
    world.registerTemplate(kSlotBoarder, [size](engine::World& w, engine::GameObject* parent) {
        engine::GameObject* border = w.createObject("SlotBoarder", parent);
        Paint(*border, Shape::RoundedRectangle, size, {1.0f, 0.85f, 0.2f, 0.45f}, 1);
        return border;
    });
}

std::string CarTemplates::ParkedCarPath(int level, bool motors) {
    return motors ? "Prefabs/Motors/motor" + std::to_string(level) + "/isometric"
                  : "Prefabs/Cars/car" + std::to_string(level) + "/isometric";
}

engine::Color CarTemplates::CarColor(int level) {
    const std::string hex = level >= 1 && level <= static_cast<int>(CarRepository::cars.size())
                                ? CarRepository::cars[level - 1].hexColor
                                : std::string();
    if (hex.size() != 6) return {0.6f, 0.6f, 0.6f, 1};
    char* end = nullptr;
    const unsigned long rgb = std::strtoul(hex.c_str(), &end, 16);
    if (end != hex.c_str() + 6) return {0.6f, 0.6f, 0.6f, 1};
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
            1};
}
