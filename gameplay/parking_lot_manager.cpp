/*
 * Keeps the book of the parking board: which slot holds a car of which level, which slots are
 * free, and which cars are racing or still boxed. Start waits, then MakeParkingLot creates the
 * lot, settles which stored cars fit, hands marked cars to the race and places the rest of the
 * board from the book. Later changes update the book, the slot's plate and the car object
 * together, while LevelUpMap and MemberShipMap keep the book and recreate the objects from it. The
 * stored maps must be loaded before the build, which reads them from the members.
 */
#include "gameplay/parking_lot_manager.h"

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "core/car_repository.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/important_points_repository.h"
#include "core/level_repository.h"
#include "core/parents_repository.h"
#include "core/parking_lot_repository.h"
#include "core/player_level.h"
#include "core/uplayer_prefs.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "gameplay/board_tuning.h"
#include "gameplay/box_manager.h"
#include "gameplay/car_counter.h"
#include "gameplay/car_drag.h"
#include "gameplay/car_progress_manager.h"
#include "gameplay/car_templates.h"
#include "gameplay/parked_car_controller.h"
#include "gameplay/parking_lot_save_format.h"
#include "gameplay/race_path_manager.h"
#include "gameplay/single_park_lot_controller.h"
#include "gameplay/vip_park_lot_controller.h"
#include "store/member_ship_manager.h"

namespace {

constexpr const char* kClass = "ParkingLotManager";
constexpr float kDropDepth = -0.4f;  // depth of a bought car above the lot

// Saving and loading both ask for their key here, so they address the same stored string; the
// racing marks have their own key in RaceKey.
std::string_view LotKey() {
    return UplayerPrefs::SceneKey(ENUM_prefsKeys::CarsInTheParkingLot,
                                  ENUM_eventPrefsKeys::CarsInTheParkingLot_e);
}

std::string_view RaceKey() {
    return UplayerPrefs::SceneKey(ENUM_prefsKeys::UndraggableCarsInParkingLotIndex,
                                  ENUM_eventPrefsKeys::UndraggableCarsInParkingLotIndex_e);
}

bool IsMember() {
    return MemberShipManager::IsMember();
}

bool Contains(const std::vector<int>& list, int slot) {
    return std::find(list.begin(), list.end(), slot) != list.end();
}

void Erase(std::vector<int>& list, int slot) {
    list.erase(std::remove(list.begin(), list.end(), slot), list.end());
}

engine::GameObject* CarsParent() {
    return ParentsRepository::ins != nullptr ? ParentsRepository::ins->instantiatedCarsInParking
                                             : nullptr;
}

STRUCT_parkingLot LayoutOf(int levelIndex) {
    if (ParkingLotRepository::ins == nullptr)
        throw std::logic_error("CUSTOM ERROR! no parking-lot layouts in the scene");
    return ParkingLotRepository::ins->GetParkingLotByLevel(levelIndex);
}

// Seats of a level: its signs, plus 2 for a member.
int RaceSeats(int levelIndex, bool member) {
    if (LevelRepository::ins == nullptr) return std::numeric_limits<int>::max();
    return LevelRepository::ins->GetLevelByIndex(levelIndex).signs +
           (member ? ParkingLotManager::kMemberExtraSlots : 0);
}

// The parked car's own components (drag and box landing); a car without them is left alone.

CarDrag* DragOf(const engine::GameObject& car) {
    return car.getComponent<CarDrag>();
}

ParkedCarController* ControllerOf(const engine::GameObject& car) {
    return car.getComponent<ParkedCarController>();
}

void BindCarToSlot(engine::GameObject& car, engine::GameObject& slot) {
    if (CarDrag* drag = DragOf(car)) drag->BindToSlot(&slot);
}

void MakeCarUndraggable(engine::GameObject& car) {
    if (CarDrag* drag = DragOf(car)) drag->MakeCarUndraggable();
}

void MakeCarTransparent(engine::GameObject& car) {
    if (ParkedCarController* controller = ControllerOf(car)) controller->MakeItTransparent();
}

void PlayMergeSound(engine::GameObject& car) {
    if (ParkedCarController* controller = ControllerOf(car)) controller->PlayMergeSound();
}

// The car's level: its drag component's, or the book's for the slot it came from.
int CarLevel(const engine::GameObject& car, int bookLevel) {
    const CarDrag* drag = DragOf(car);
    return drag != nullptr && drag->carIndex >= 1 ? drag->carIndex : bookLevel;
}

int OriginSlotOf(const engine::GameObject& car) {
    const CarDrag* drag = DragOf(car);
    return drag != nullptr ? drag->OriginSlotIndex() : -1;
}

// Both signs are needed: the drag's inBox flag and a box child that is active.
// DeleteInstantiatedCarByLotIndex relies on this before it calls RemoveBoxCar, which throws for a
// slot that is not listed as boxed.
bool IsInActiveBox(const engine::GameObject& car) {
    const CarDrag* drag = DragOf(car);
    const ParkedCarController* controller = ControllerOf(car);
    if (drag == nullptr || controller == nullptr || !drag->inBox) return false;
    const engine::GameObject* box = controller->giftBox.get();
    return box != nullptr && box->activeSelf();
}

void DropOffInShopBox(engine::GameObject& car, int slot) {
    if (ParkedCarController* controller = ControllerOf(car))
        controller->DroppOffRandomBox(slot, ENUM_boxMode::_shopBox);
}

void MakingBoxQueue() {
    if (BoxManager::ins != nullptr) BoxManager::ins->MakingBoxQueue();
}

void ClearBoxesOnLot() {
    if (BoxManager::ins == nullptr) return;
    BoxManager::ins->RewardBoxIsInParking = false;
    BoxManager::ins->CrossSellingIsInParking = false;
}

void AddToRace(int level, int slot) {
    if (RacePathManager::ins == nullptr) {
        HDebug::Log(kClass, "no race in the scene: slot " + std::to_string(slot) + " cannot race");
        return;
    }
    RacePathManager::ins->AddToRace(level, slot);
}

void RemoveFromRace(int slot) {
    if (RacePathManager::ins != nullptr) RacePathManager::ins->RemoveFromRace(slot);
}

}  // namespace

// An instance that fails to claim the singleton leaves before it touches any state. isLoadedCar
// stays false until the first build ends, so that saved cars appear without the zoom animation and
// are not counted as new ones.
void ParkingLotManager::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    carInBoxByLotIdex.clear();
    isLoadedCar = false;
}

void ParkingLotManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void ParkingLotManager::Start() {
    StartRoutine(BuildAfterStart());
}

engine::Routine ParkingLotManager::BuildAfterStart() {
    co_await engine::wait::seconds(kBuildDelay);
    MakeParkingLot();
}

namespace {

// Level indexes start at 1, so a table of 30 rows covers index 30 but lacks 31. Without a level
// repository the answer is false and no car is held back.
bool LevelTableLacks(int levelIndex) {
    return LevelRepository::ins != nullptr &&
           static_cast<int>(LevelRepository::ins->levels.size()) < levelIndex;
}

}  // namespace

int ParkingLotManager::UsableSlots(int levelIndex, bool withMember) {
    if (LevelRepository::ins == nullptr) {
        HDebug::Log(kClass, "no level table: every slot of the lot is usable");
        // A bound this large makes the `slot <= usable` tests pass for the slots of a real lot.
        return std::numeric_limits<int>::max() / 2;
    }
    return LevelRepository::ins->GetLevelByIndex(levelIndex).parking_slots +
           (withMember ? kMemberExtraSlots : 0);
}

// The order matters. Held cars must leave the book before the lot is created, because their slots
// are kept off the free list; relocation needs that free list; the race is restored before the
// cars are placed, because placing reads the racing marks to make cars undraggable.
void ParkingLotManager::MakeParkingLot() {
    freeParkingLotIndexes.clear();
    const int levelIndex = PlayerLevel::Index();
    const bool member = IsMember();
    currentParking = LayoutOf(levelIndex);
    const int usable = UsableSlots(levelIndex, member);
    // A level table without the player's level gives the lot of its last row: cars that not even
    // a member's lot of that row has a slot for are held, not dropped.
    if (LevelTableLacks(levelIndex)) HoldCarsAbove(UsableSlots(levelIndex, true));
    InstantiateParkingLot(levelIndex, usable);
    if (!member) RelocateCarsAfterMemberShip(UsableSlots(levelIndex, false));
    RestoreRace(usable, RaceSeats(levelIndex, member));
    PlaceSavedCars(usable);
    isLoadedCar = true;
}

// Moves cars above the given slot count out of the book into heldCars_, with their racing marks.
// With 10 slots, a car in slot 9 stays and one in slot 12 is held.
// SaveDraggableAndUndraggableCarsInTheParking writes the held ones back, so they survive in the
// stored data although they are not on the board.
void ParkingLotManager::HoldCarsAbove(int slots) {
    SlotLevels kept;
    for (const auto& [slot, level] : usedParkingLot) {
        if (slot <= slots) {
            kept.push_back({slot, level});
            continue;
        }
        heldCars_[slot] = level;
        if (undraggableCarsByLotIndex.contains(slot)) heldMarks_[slot] = true;
    }
    // Equal sizes mean that no car was moved out, so the book is left as it is.
    if (kept.size() == usedParkingLot.size()) return;
    HDebug::Log(kClass, "the level table has no row for this level: " +
                            std::to_string(usedParkingLot.size() - kept.size()) +
                            " stored cars are kept off the lot");
    usedParkingLot = std::move(kept);
    for (const auto& entry : heldMarks_) undraggableCarsByLotIndex.erase(entry.first);
}

void ParkingLotManager::InstantiateParkingLot(int levelIndex, int usable) {
    engine::GameObject* lot = world().instantiate(currentParking.layoutTemplate, nullptr);
    currentInstantiatedParking = lot;
    const auto* anchors = ImportantPointsRepository::ins;
    if (anchors != nullptr && anchors->CenterOfGame != nullptr)
        lot->setWorldPosition(anchors->CenterOfGame->worldPosition());
    lot->transform.localRotation = 0;
    lot->setActive(true);
    if (levelIndex >= kMemberCoverLevel && IsMember()) {
        // A member's lot of an even size class up to 8 has its highest slot alone in the last
        // row; it stands in the middle.
        if (currentParking.level <= 8 && currentParking.level % 2 == 0 && lot->childCount() >= 2)
            lot->child(lot->childCount() - 2)->transform.localPosition.x = 0;
        for (auto* cover : lot->getComponentsInChildren<VipParkLotController>(true))
            world().destroy(&cover->gameObject());
    }
    // Remembered for RemoveUsedParkingLotIndex, which must not put a slot above this count on the
    // free list.
    usableSlots_ = usable;
    // Occupied slots enter the free list here too, since the book is not consulted. PlaceSavedCars
    // and Rebuild take them out again as they place cars, and until then the list alone does not
    // tell whether a slot is empty.
    for (const auto* slot : Slots())
        if (slot->index <= usable && !Contains(freeParkingLotIndexes, slot->index) &&
            !heldCars_.contains(slot->index))
            freeParkingLotIndexes.push_back(slot->index);
}

// Brings cars from slots above the usable count down onto usable ones. Take 4 usable slots, all
// occupied, with level 3 in slot 2 as the lowest car, and a level 4 car in slot 6: slot 2 becomes
// level 4 and the entry of slot 6 goes. Had slot 3 been empty, the car would have moved there and
// slot 2 would have kept its level 3.
void ParkingLotManager::RelocateCarsAfterMemberShip(int usable) {
    // One pass over the book. `book` is its order; a moved car leaves its entry and is appended
    // at its new slot, as the map would append it; the lowest usable car is kept in an ordered
    // set (level, book position) so that each car above the usable count costs a lookup.
    struct Entry {
        int slot;
        int level;
        bool live;
    };
    std::vector<Entry> book;
    book.reserve(usedParkingLot.size());
    std::unordered_set<int> occupied;
    for (const auto& [slot, level] : usedParkingLot) {
        book.push_back({slot, level, true});
        occupied.insert(slot);
    }
    // The free list still contains occupied slots at this point of the build, so they are filtered
    // out against the book.
    std::vector<int> candidates;
    for (int slot : freeParkingLotIndexes)
        if (slot <= usable && !occupied.contains(slot)) candidates.push_back(slot);
    // Pairs compare by level first and then by book position, so among equally low cars the
    // earliest entry is the one replaced.
    std::set<std::pair<int, std::size_t>> lowest;
    for (std::size_t k = 0; k < book.size(); ++k)
        if (book[k].slot <= usable) lowest.insert({book[k].level, k});

    std::size_t nextCandidate = 0;
    // The loop stops at the original size: entries appended below already sit on usable slots and
    // need no visit.
    const std::size_t saved = book.size();
    for (std::size_t k = 0; k < saved; ++k) {
        // The entry is copied, not referenced, because push_back below can reallocate the vector.
        const auto [slot, level, live] = book[k];
        if (slot <= usable) continue;
        const bool racing = undraggableCarsByLotIndex.contains(slot);
        if (nextCandidate < candidates.size()) {
            const int target = candidates[nextCandidate++];
            book[k].live = false;
            // The position is taken before push_back, when book.size() is exactly the index the
            // new entry will get. The moved car thereby becomes a candidate for replacement by a
            // later, higher car.
            lowest.insert({level, book.size()});
            book.push_back({target, level, true});
            if (racing) {
                undraggableCarsByLotIndex.erase(slot);
                undraggableCarsByLotIndex[target] = true;
            }
            continue;
        }
        // No free usable slot: the car may replace the lowest car that is itself usable. A car
        // above the usable count is dropped at the build anyway, so replacing it would lose both.
        if (lowest.empty() || lowest.begin()->first >= level) continue;
        // Reached when the lowest usable car is strictly lower than this one. A car of equal or
        // lower level has already been skipped; it keeps its old slot in the book, and
        // PlaceSavedCars leaves it out.
        const std::size_t replaced = lowest.begin()->second;
        lowest.erase(lowest.begin());
        // The entry keeps its position but must be re-entered under its new level, or the set
        // would go on ranking the slot by the car that is gone.
        lowest.insert({level, replaced});
        const int target = book[replaced].slot;
        book[replaced].level = level;
        book[k].live = false;
        // The mark on the target belonged to the replaced car. It is removed first, and the slot
        // is marked again below if the incoming car was racing.
        undraggableCarsByLotIndex.erase(target);
        if (racing) {
            undraggableCarsByLotIndex.erase(slot);
            undraggableCarsByLotIndex[target] = true;
        }
    }
    // Slots stay unique (a car moves only onto a free slot), so the entries are appended as they
    // are, without the map's search.
    SlotLevels relocated;
    for (const Entry& entry : book)
        if (entry.live) relocated.push_back({entry.slot, entry.level});
    usedParkingLot = std::move(relocated);
}

// Checks the stored racing marks against the board and starts the cars that may race. Marks that
// remain afterwards make their cars undraggable in PlaceSavedCars.
void ParkingLotManager::RestoreRace(int usable, int seats) {
    // The loop runs over a copy because it erases from the member map.
    const SlotMarks saved = undraggableCarsByLotIndex;
    for (const auto& [slot, value] : saved) {
        if (slot > usable) {
            undraggableCarsByLotIndex.erase(slot);
            continue;
        }
        if (!usedParkingLot.contains(slot) || !HasSlot(slot)) {
            HDebug::Log(kClass, "racing mark of slot " + std::to_string(slot) +
                                    " has no car on the lot; dropped");
            undraggableCarsByLotIndex.erase(slot);
            continue;
        }
        if (seats <= 0) {
            // No seat left: the car stays parked and draggable.
            undraggableCarsByLotIndex.erase(slot);
            continue;
        }
        // Seats go in the order of the stored marks, and a mark rejected above uses none. With 2
        // seats and valid marks on slots 1, 3 and 5, slots 1 and 3 race and slot 5 loses its mark.
        --seats;
        AddToRace(usedParkingLot.at(slot), slot);
    }
}

void ParkingLotManager::PlaceSavedCars(int usable) {
    if (usedParkingLot.empty()) return;
    const SlotLevels saved = std::move(usedParkingLot);
    // The book starts empty and is refilled car by car, since AddUsedParkingLotIndex throws for a
    // slot already in it. The explicit assignment is needed because a moved-from object has no
    // guaranteed contents.
    usedParkingLot = SlotLevels();
    for (const auto& [slot, level] : saved) {
        if (slot > usable) continue;
        if (!HasSlot(slot)) {
            HDebug::Log(kClass, "saved car of level " + std::to_string(level) + " in slot " +
                                    std::to_string(slot) +
                                    ", which the lot does not have; dropped");
            continue;
        }
        AddUsedParkingLotIndex(slot, level);
        SetplateNumber(slot, level);
        InstantiateCarInSlotByIndex(slot, level, false, true);
    }
}

// With gotoNextLevel set, the lot is built for the index one above the player's current one: at
// index 7 the layout of level 8 is used.
void ParkingLotManager::LevelUpMap(bool gotoNextLevel) {
    Rebuild(PlayerLevel::Index() + (gotoNextLevel ? 1 : 0));
}

// The rebuild puts cars straight onto their slots without boxes, so the boxed slots and the box
// flags are cleared first. Otherwise GetDraggableCarIndex would still report those cars as not
// draggable.
void ParkingLotManager::MemberShipMap() {
    RemoveAllInBoxCar();
    Rebuild(PlayerLevel::Index());
}

// Recreates the lot and the car objects while the book and the racing marks stay unchanged. A car
// whose slot the new lot lacks stays in the book without an object.
void ParkingLotManager::Rebuild(int levelIndex) {
    // The cars go, so the merge highlights of a car held in a drag go with them.
    DeleteSlotBoarders();
    if (engine::GameObject* parent = CarsParent())
        for (const auto& car : parent->children()) world().destroy(car.get());
    if (currentInstantiatedParking != nullptr) world().destroy(currentInstantiatedParking);
    currentInstantiatedParking = nullptr;
    freeParkingLotIndexes.clear();
    currentParking = LayoutOf(levelIndex);
    InstantiateParkingLot(levelIndex, UsableSlots(levelIndex, IsMember()));
    for (const auto& [slot, level] : usedParkingLot) {
        if (!HasSlot(slot)) {
            HDebug::Log(kClass, "slot " + std::to_string(slot) +
                                    " is not in the rebuilt lot; its car is not shown");
            continue;
        }
        // The levelUp argument suppresses both the count and the zoom animation, as these are
        // known cars being shown again.
        InstantiateCarInSlotByIndex(slot, level, true, false);
        // The cars are already in the book, so AddUsedParkingLotIndex would throw here; the slot
        // is taken off the free list directly instead.
        Erase(freeParkingLotIndexes, slot);
        SetplateNumber(slot, level);
    }
}

// Occupies a slot: it enters the book and leaves the free list in one step, and the progress bar
// is refreshed. The plate and the car object are left to the caller.
void ParkingLotManager::AddUsedParkingLotIndex(int slot, int level) {
    if (usedParkingLot.contains(slot)) throw std::logic_error(kUsedBefore);
    usedParkingLot[slot] = level;
    Erase(freeParkingLotIndexes, slot);
    StartProgress();
}

// Releases a slot and blanks its plate, leaving the car object and the racing and box entries to
// the caller. It also gives a waiting box the chance to take the space after a delay.
void ParkingLotManager::RemoveUsedParkingLotIndex(int slot) {
    if (!usedParkingLot.contains(slot)) throw std::logic_error(kNotInUse);
    usedParkingLot.erase(slot);
    // Only usable slots are ever free; a slot above the usable count is left out.
    if (slot <= usableSlots_) AddToFreeParkingList(slot);
    if (HasSlot(slot)) GetSingleParkLotControllerBySlotIndex(slot)->SetEmptyPlate();
    StartProgress();
    StartRoutine(PlaceQueuedBox());
}

engine::Routine ParkingLotManager::PlaceQueuedBox() {
    co_await engine::wait::seconds(kQueuedBoxDelay);
    // Checked again after the wait, because the released slot may have been taken in the meantime,
    // for example by ChangeCarPos moving a car.
    if (!IsParkingFull()) MakingBoxQueue();
}

void ParkingLotManager::SetplateNumber(int slot, int level) {
    GetSingleParkLotControllerBySlotIndex(slot)->SetPlateNumber(level);
}

// A car stands at its slot plus the tuning offsets, one unit lower in z. A slot at (2, 3, 0) with
// offsets 0.1 and 0.2 gives (2.1, 3.2, -1). Throws when the lot has no such slot.
engine::Vec3 ParkingLotManager::CarPlacement(int slot) const {
    const engine::Vec3 position = GetSingleParkLotPosition(slot);
    const BoardTuning tuning = BoardTuning::Current();
    return {position.x + tuning.xOffset, position.y + tuning.yOffset, position.z - 1};
}

engine::GameObject* ParkingLotManager::CreateCar(int slot, int level) {
    // Computed before the object is created, so an unknown slot throws without leaving a stray car
    // behind.
    const engine::Vec3 placement = CarPlacement(slot);
    engine::GameObject* car =
        world().instantiate(CarRepository::GetCarByIndex(level).isometricView, CarsParent());
    car->setWorldPosition(placement);
    // The binding gives the drag component its origin slot, by which
    // DeleteInstantiatedCarByLotIndex later finds the car.
    BindCarToSlot(*car, *GetParkingSlotByIndex(slot));
    return car;
}

// Creates the object alone; the book and the plate are the caller's task. After the first build a
// new car zooms in, and it is counted when isValidCount is set.
engine::GameObject* ParkingLotManager::InstantiateCarInSlotByIndex(int slot, int level,
                                                                   bool levelUp,
                                                                   bool isValidCount) {
    engine::GameObject* car = CreateCar(slot, level);
    if (undraggableCarsByLotIndex.contains(slot)) MakeCarUndraggable(*car);
    if (isLoadedCar && !levelUp) {
        if (isValidCount && CarCounter::ins != nullptr)
            CarCounter::ins->SetCountCarByIndex(level, GameManager::enumRaceType);
        if (auto* animator = car->getComponentInChildren<engine::Animator>())
            animator->Play(CarTemplates::kZoomInState);
    }
    return car;
}

// Unlike InstantiateCarInSlotByIndex, this neither counts the car nor plays the zoom, and it can
// make the car transparent.
engine::GameObject* ParkingLotManager::GetInstantiateCarInSlotByIndex(int slot, int level,
                                                                      bool transparent) {
    engine::GameObject* car = CreateCar(slot, level);
    if (undraggableCarsByLotIndex.contains(slot)) MakeCarUndraggable(*car);
    if (transparent) MakeCarTransparent(*car);
    return car;
}

engine::GameObject* ParkingLotManager::InstantiateAndAddToUsed(int slot, int level) {
    AddUsedParkingLotIndex(slot, level);
    SetplateNumber(slot, level);
    engine::GameObject* car = InstantiateCarInSlotByIndex(slot, level, false, true);
    PlayMergeSound(*car);
    return car;
}

// Moves an existing car object to another slot. The destination must be free in the book, since
// AddUsedParkingLotIndex throws for an occupied one.
void ParkingLotManager::ChangeCarPos(engine::GameObject* car, int originSlot, int destinationSlot) {
    // Read before the origin is released: afterwards the book would answer -1 for that slot.
    const int level = CarLevel(*car, GetCarIndexBySlotIndex(originSlot));
    RemoveUsedParkingLotIndex(originSlot);
    AddUsedParkingLotIndex(destinationSlot, level);
    SetplateNumber(destinationSlot, level);
    car->setWorldPosition(CarPlacement(destinationSlot));
}

std::vector<SingleParkLotController*> ParkingLotManager::Slots() const {
    if (currentInstantiatedParking == nullptr || currentInstantiatedParking->isDestroyed())
        return {};
    return currentInstantiatedParking->getComponentsInChildren<SingleParkLotController>();
}

bool ParkingLotManager::HasSlot(int slot) const {
    for (const auto* controller : Slots())
        if (controller->index == slot) return true;
    return false;
}

// Throws for a slot the lot does not have, so code working from stored slots asks HasSlot first.
SingleParkLotController* ParkingLotManager::GetSingleParkLotControllerBySlotIndex(int slot) const {
    for (auto* controller : Slots())
        if (controller->index == slot) return controller;
    throw std::out_of_range(kSlotNotInLot);
}

engine::GameObject* ParkingLotManager::GetParkingSlotByIndex(int slot) const {
    return &GetSingleParkLotControllerBySlotIndex(slot)->gameObject();
}

engine::Vec3 ParkingLotManager::GetSingleParkLotPosition(int slot) const {
    return GetParkingSlotByIndex(slot)->worldPosition();
}

// Returns a slot number, or -1 when nothing is free. The result of range is used directly as a
// list position, so n itself must stay outside it.
int ParkingLotManager::GetFreeRandomParking() {
    if (freeParkingLotIndexes.empty()) return -1;
    const int n = static_cast<int>(freeParkingLotIndexes.size());
    return freeParkingLotIndexes[world().random().range(0, n)];
}

bool ParkingLotManager::IsParkingFull() const {
    return freeParkingLotIndexes.empty();
}

// A slot counts as full unless it is on the free list, so slots above the usable count and those
// reserved for held cars are refused as well.
bool ParkingLotManager::IsDestinationFull(int slot) const {
    return !Contains(freeParkingLotIndexes, slot) || usedParkingLot.contains(slot);
}

int ParkingLotManager::GetParkingSlotCount() const {
    return currentParking.level + 3;
}

int ParkingLotManager::GetCarIndexBySlotIndex(int slot) const {
    const auto it = usedParkingLot.find(slot);
    return it == usedParkingLot.end() ? -1 : it->second;
}

// Gives -1 for a racing car, a boxed car and an empty slot alike, so callers need a single test.
int ParkingLotManager::GetDraggableCarIndex(int slot) const {
    if (undraggableCarsByLotIndex.contains(slot) || Contains(carInBoxByLotIdex, slot)) return -1;
    return GetCarIndexBySlotIndex(slot);
}

std::vector<int> ParkingLotManager::GetCarIndexInParkings() const {
    std::vector<int> levels;
    for (const auto& [slot, level] : usedParkingLot)
        if (level <= CarRepository::lastFreeCar) levels.push_back(level);
    return levels;
}

std::uint8_t ParkingLotManager::GetCarQuantityInParkingByIndex(int level) const {
    std::uint8_t count = 0;
    for (const auto& [slot, stored] : usedParkingLot)
        if (stored == level) ++count;
    return count;
}

void ParkingLotManager::AddUndraggableCar(int slot, bool value) {
    if (undraggableCarsByLotIndex.contains(slot)) throw std::logic_error(kUsedBefore);
    undraggableCarsByLotIndex[slot] = value;
}

void ParkingLotManager::RemoveUndraggableCar(int slot) {
    if (!undraggableCarsByLotIndex.contains(slot)) throw std::logic_error(kNotInUse);
    undraggableCarsByLotIndex.erase(slot);
}

void ParkingLotManager::AddBoxCar(int slot) {
    if (Contains(carInBoxByLotIdex, slot)) throw std::logic_error(kUsedBefore);
    carInBoxByLotIdex.push_back(slot);
}

void ParkingLotManager::RemoveBoxCar(int slot) {
    if (!Contains(carInBoxByLotIdex, slot)) throw std::logic_error(kNotInUse);
    Erase(carInBoxByLotIdex, slot);
}

void ParkingLotManager::RemoveAllInBoxCar() {
    carInBoxByLotIdex.clear();
    ClearBoxesOnLot();
}

// The check keeps the list free of duplicates, which would make a slot more likely in the random
// draw and leave it listed more than once.
void ParkingLotManager::AddToFreeParkingList(int slot) {
    if (!Contains(freeParkingLotIndexes, slot)) freeParkingLotIndexes.push_back(slot);
}

// Destroys the objects bound to the slot without changing the book, so the caller releases the
// slot itself, as RemoveNonCarBox does.
void ParkingLotManager::DeleteInstantiatedCarByLotIndex(int slot) {
    engine::GameObject* parent = CarsParent();
    if (parent == nullptr) return;
    // A copy: destroying does not change the children until the frame ends, but stay safe.
    std::vector<engine::GameObject*> cars;
    // Destroyed cars stay among the children until the frame ends and are skipped, or a second
    // call in the same frame would handle them again.
    for (const auto& car : parent->children())
        if (!car->isDestroyed() && OriginSlotOf(*car) == slot) cars.push_back(car.get());
    for (engine::GameObject* car : cars) {
        // The slot must leave the boxed list with its car, or a later car there would count as
        // boxed and AddBoxCar would throw.
        if (IsInActiveBox(*car)) RemoveBoxCar(slot);
        world().destroy(car);
    }
}

// Takes a car off the board completely: book, racing mark, race and object. An empty slot throws
// in the first step, before anything has changed.
void ParkingLotManager::RemoveNonCarBox(int slot) {
    RemoveUsedParkingLotIndex(slot);
    if (undraggableCarsByLotIndex.contains(slot)) {
        RemoveUndraggableCar(slot);
        RemoveFromRace(slot);
    }
    DeleteInstantiatedCarByLotIndex(slot);
}

// Removes the first three cars of the level in book order, racing and boxed ones included. With
// five cars of the level, two remain.
void ParkingLotManager::RemoveThreeOrLessForBooster(int level) {
    std::vector<int> slots;
    for (const auto& [slot, stored] : usedParkingLot) {
        if (stored != level) continue;
        slots.push_back(slot);
        if (slots.size() == 3) break;
    }
    // Tested before the first removal, so a shortage throws with the board unchanged. The slots
    // were collected beforehand because RemoveNonCarBox changes the map that the loop above walks.
    if (slots.size() < 3) throw std::logic_error(kTycoonNotEnough);
    // Each one leaves the board as a page box does.
    for (int slot : slots) RemoveNonCarBox(slot);
}

// Drops a boxed car onto a random free slot from the height of startPointBox, or from the slot's
// own height when that anchor is missing. A full lot is ignored silently.
void ParkingLotManager::GenerateRandomCar(int level) {
    if (IsParkingFull()) return;
    const int slot = GetFreeRandomParking();
    const engine::Vec3 position = GetSingleParkLotPosition(slot);
    const auto* anchors = ImportantPointsRepository::ins;
    const float dropY = anchors != nullptr && anchors->startPointBox != nullptr
                            ? anchors->startPointBox->worldPosition().y
                            : position.y;
    // The slot is occupied before the box starts to fall, so no other car can be given it during
    // the landing.
    AddUsedParkingLotIndex(slot, level);
    engine::GameObject* car =
        world().instantiate(CarRepository::GetCarByIndex(level).isometricView, CarsParent());
    car->setWorldPosition({position.x, dropY, kDropDepth});
    DropOffInShopBox(*car, slot);
}

// The argument i is a position in the free list, not a slot number; a value outside the list
// selects a random position. With free slots 2, 5 and 7, i = 1 means slot 5 and i = 3 is drawn at
// random.
void ParkingLotManager::GenerateButtonCar(int level, int i) {
    if (IsParkingFull()) return;
    const int count = static_cast<int>(freeParkingLotIndexes.size());
    if (i < 0 || i >= count) i = world().random().range(0, count);
    // Copied out of the list, because AddUsedParkingLotIndex removes this element below.
    const int slot = freeParkingLotIndexes[i];
    InstantiateCarInSlotByIndex(slot, level, false, true);
    AddUsedParkingLotIndex(slot, level);
    SetplateNumber(slot, level);
}

// Puts a border on the other slots holding the same level as the car from `slot`. Boxed and racing
// cars get none. The borders stay until DeleteSlotBoarders removes them.
void ParkingLotManager::MakeBordeInParkingByIndex(int level, int slot) {
    engine::GameObject* parent =
        ParentsRepository::ins != nullptr ? ParentsRepository::ins->SlotBoarders : nullptr;
    for (const auto& [other, stored] : usedParkingLot) {
        if (other == slot || stored != level) continue;
        if (Contains(carInBoxByLotIdex, other) || undraggableCarsByLotIndex.contains(other))
            continue;
        const engine::Vec3 position = GetSingleParkLotPosition(other);
        engine::GameObject* border = world().instantiate(slotBoarder, parent);
        border->setWorldPosition(position);
        border->transform.localRotation = 0;
    }
}

void ParkingLotManager::DeleteSlotBoarders() {
    if (ParentsRepository::ins == nullptr || ParentsRepository::ins->SlotBoarders == nullptr)
        return;
    for (const auto& border : ParentsRepository::ins->SlotBoarders->children())
        world().destroy(border.get());
}

void ParkingLotManager::StartProgress() const {
    if (CarProgressManager::ins != nullptr) CarProgressManager::ins->SetProgressBar(false);
}

std::string ParkingLotManager::SlotLevelsToJson(const SlotLevels& map) {
    return ParkingLotSaveFormat::SlotLevelsToJson(map);
}

std::string ParkingLotManager::SlotMarksToJson(const SlotMarks& map) {
    return ParkingLotSaveFormat::SlotMarksToJson(map);
}

void ParkingLotManager::SaveDraggableAndUndraggableCarsInTheParking() {
    SlotLevels cars = usedParkingLot;
    // Held cars fill in slots the book leaves open; where both have an entry, the car on the board
    // wins.
    for (const auto& [slot, level] : heldCars_)
        if (!cars.contains(slot)) cars[slot] = level;
    SlotMarks marks = undraggableCarsByLotIndex;
    // A held mark is skipped when a car now stands in that slot, or that car would be stored as
    // racing on the strength of another car's mark.
    for (const auto& entry : heldMarks_)
        if (!marks.contains(entry.first) && !usedParkingLot.contains(entry.first))
            marks[entry.first] = true;
    UplayerPrefs::SetString(LotKey(), SlotLevelsToJson(cars));
    UplayerPrefs::SetString(RaceKey(), SlotMarksToJson(marks));
}

// Replaces the book, the marks and the held entries with the stored ones. It creates no objects;
// MakeParkingLot does that from these maps.
void ParkingLotManager::LoadDraggableAndUndraggableCarsInTheParking() {
    // Both maps are read before either is replaced.
    SlotLevels held;
    SlotLevels levels = ParkingLotSaveFormat::ReadSlotLevels(
        LotKey(), UplayerPrefs::GetString(LotKey()), CarRepository::carsLength, &held);
    SlotMarks marks =
        ParkingLotSaveFormat::ReadSlotMarks(RaceKey(), UplayerPrefs::GetString(RaceKey()));
    // Cars above the car table are held with their marks, to be written back as read.
    SlotMarks heldMarks;
    for (const auto& entry : held)
        if (marks.contains(entry.first)) heldMarks[entry.first] = true;
    // Marks of held cars leave the active map, so RestoreRace does not meet marks whose cars are
    // missing from the book.
    for (const auto& entry : heldMarks) marks.erase(entry.first);
    heldCars_ = std::move(held);
    heldMarks_ = std::move(heldMarks);
    usedParkingLot = std::move(levels);
    undraggableCarsByLotIndex = std::move(marks);
}
