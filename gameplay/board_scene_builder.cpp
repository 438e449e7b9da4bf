/*
 * Assembles the board's object tree top-down and returns plain pointers into it; the world keeps
 * the objects, so a Board owns nothing. Templates are registered first, then come the camera and
 * map, the anchors and parents, and last the managers with the trash bin. Several components get
 * their fields or data right after addComponent, which works because their Awake is held back
 * until the build is over.
 */
#include "gameplay/board_scene_builder.h"

#include "core/board_layout.h"
#include "core/important_points_repository.h"
#include "core/parents_repository.h"
#include "core/parking_lot_repository.h"
#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "gameplay/car_counter.h"
#include "gameplay/car_progress_manager.h"
#include "gameplay/car_templates.h"
#include "gameplay/free_delivery_manager.h"
#include "gameplay/map_size.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/touch_controller.h"
#include "gameplay/trash_controller.h"

namespace {

constexpr engine::Color kMapColor{0.27f, 0.43f, 0.33f, 1};
constexpr engine::Color kTrashColor{0.75f, 0.22f, 0.22f, 1};
// Used for both the collider and the picture, so the area that accepts a drop matches what the
// player sees.
constexpr engine::Vec2 kTrashSize{1.4f, 1.4f};
constexpr float kMapDepth = 10;  // behind everything on the board

engine::GameObject* BuildCamera(engine::World& world, const BoardLayout& layout) {
    engine::GameObject* camera = world.createObject("Main Camera");
    camera->tag = "MainCamera";
    // Smaller z is nearer to the viewer: with the camera at -10 and the map at 10, the board's
    // objects around 0 lie between them.
    camera->transform.localPosition = {0, 0, -10};
    camera->addComponent<engine::Camera>()->orthographicSize = layout.orthographicSize;
    return camera;
}

// Returns the picture object, not the holder that carries MapSize, so moving or hiding the result
// leaves the holder as it is.
engine::GameObject* BuildMap(engine::World& world, const BoardLayout& layout) {
    engine::GameObject* holder = world.createObject("MapSize");
    engine::GameObject* map = world.createObject("Map", holder);
    map->transform.localPosition = {0, 0, kMapDepth};
    auto* sprite = map->addComponent<engine::SpriteRenderer>();
    sprite->size = {layout.screenWidth(), layout.screenHeight()};
    sprite->color = kMapColor;
    sprite->sortingOrder = -10;
    holder->addComponent<MapSize>()->map = map;
    return map;
}

// The bin: the collider the drop query hits ("trash", on the cars' layer) and the marker of the
// distance search ("trashDistanceHandler"). Hidden until a car is dragged.
engine::GameObject* BuildTrash(engine::World& world, engine::GameObject* parent,
                               const BoardLayout& layout) {
    engine::GameObject* trash = world.createObject("Trash", parent, false);
    trash->tag = "trash";
    trash->layer = CarTemplates::kCarLayer;
    trash->transform.localPosition = layout.trash;
    trash->addComponent<engine::BoxCollider>(kTrashSize);
    auto* sprite = trash->addComponent<engine::SpriteRenderer>();
    sprite->shape = engine::SpriteRenderer::Shape::RoundedRectangle;
    sprite->size = kTrashSize;
    sprite->color = kTrashColor;
    sprite->sortingOrder = 1;
    sprite->label = "Sell";
    sprite->sprite = "Board/trash";
    // As a child of the bin, the marker moves, appears and vanishes together with it.
    engine::GameObject* marker = world.createObject("TrashDistanceHandler", trash);
    marker->tag = "trashDistanceHandler";
    return trash;
}

}  // namespace

BoardSceneBuilder::Board BoardSceneBuilder::build(engine::World& world, const BoardLayout& layout) {
    Board board;
    // instantiate throws for an unknown path, so the templates are in place before any behaviour
    // of the board can ask for one.
    CarTemplates::RegisterAll(world, layout);
    board.camera = BuildCamera(world, layout);
    board.map = BuildMap(world, layout);

    board.anchors = world.createObject("ImportantPoints");
    board.anchors->addComponent<ImportantPointsRepository>()->CreateAnchors(layout);
    board.parents = world.createObject("Parents");
    board.parents->addComponent<ParentsRepository>()->CreateParents(layout);

    board.managers = world.createObject("BoardManagers");
    // Added and filled before ParkingLotManager: held behaviours wake in the order they were
    // added, so the repository is ready when the manager wakes.
    world.createObject("ParkingLotRepository", board.managers)
        ->addComponent<ParkingLotRepository>()
        ->SetLayouts(layout);
    world.createObject("ParkingLotManager", board.managers)->addComponent<ParkingLotManager>();
    world.createObject("CarCounter", board.managers)->addComponent<CarCounter>();
    world.createObject("CarProgressManager", board.managers)->addComponent<CarProgressManager>();
    world.createObject("FreeDeliveryManager", board.managers)->addComponent<FreeDeliveryManager>();
    world.createObject("TouchController", board.managers)->addComponent<TouchController>();

    // The controller sits on a holder of its own, so switching the bin off does not switch off the
    // component that refers to it.
    engine::GameObject* trashHolder = world.createObject("TrashController", board.managers);
    board.trash = BuildTrash(world, trashHolder, layout);
    trashHolder->addComponent<TrashController>()->trash = board.trash;
    return board;
}
