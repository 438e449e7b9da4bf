#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/struct_parking_lot.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
}
class SingleParkLotController;

// The board's book and the live parking lot. It builds the lot of the player's level 0.5 s after
// the scene starts, places the saved cars, keeps which slot holds which car level, which slots
// race, which are free and which still hold an unopened box, saves that book, and rebuilds the
// lot at a level-up, at a change of the banner and when membership starts. Drag, merge, race,
// boxes, the shops and the tour change the board only through these operations.
//
// Slots are the slot numbers of the lot template (from 1); car levels count from 1. Every
// operation tests before it changes its own entry, so a raise leaves that entry as it was.
// Broken invariants raise "CUSTOM ERROR! " exceptions with the texts below; none is caught here.
//
// Usable slots: the numbers up to the level's parking_slots, plus 2 for a member. Only usable
// slots of the lot are ever free, so boxes, drops and bought cars never land above the usable
// count; saved cars and racing marks above it are dropped at the next scene start, after the
// cars of a membership that ended have been moved down where they can.
class ParkingLotManager : public engine::Behaviour {
  public:
    static inline ParkingLotManager* ins = nullptr;

    static constexpr const char* kUsedBefore =
        "CUSTOM ERROR! it is used before! ->address: ParkingLotManage";
    static constexpr const char* kNotInUse =
        "CUSTOM ERROR! the slot was not in use that you want to ";
    static constexpr const char* kSlotNotInLot = "CUSTOM ERROR! slot index is not in parking lots!";
    static constexpr const char* kTycoonNotEnough =
        "CUSTOM ERROR! for tycoon booster you need 3 cars to activate booster button and delete "
        "them. there is not enought of them in parking but the button got activated;";

    static constexpr double kBuildDelay = 0.5;    // seconds after the scene starts
    static constexpr double kQueuedBoxDelay = 1;  // seconds after a slot is freed
    static constexpr int kMemberExtraSlots = 2;   // usable slots and race seats of a member
    // The slots of the largest lot (size class 10); a stored slot above it is on no lot.
    static constexpr int kLargestLotSlots = 13;
    static constexpr int kMemberCoverLevel = 5;   // members lose the covers from this level
    static constexpr float kTransparentAlpha = 0.5f;

    // Slot number to car level, and racing slot number to true, in the order the entries were
    // made (the saved order): the race restore and the relocation walk them in this order.
    template <class V>
    struct SlotMap : nlohmann::ordered_map<int, V> {
        using nlohmann::ordered_map<int, V>::ordered_map;
        bool contains(int slot) const { return this->find(slot) != this->end(); }
    };
    using SlotLevels = SlotMap<int>;
    using SlotMarks = SlotMap<bool>;

    std::string slotBoarder = "Prefabs/SlotBoarder";  // template of the merge highlight
    STRUCT_parkingLot currentParking;
    engine::GameObject* currentInstantiatedParking = nullptr;
    SlotLevels usedParkingLot;  // every occupied slot, boxed and racing ones included
    SlotMarks undraggableCarsByLotIndex;
    std::vector<int> freeParkingLotIndexes;  // in the order of the lot's slot components
    std::vector<int> carInBoxByLotIdex;
    // False until the saved cars stand after the scene start; cars placed later count and pop.
    bool isLoadedCar = false;

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    // Starts the build, kBuildDelay seconds later.
    void Start() override;
    std::string className() const override { return "ParkingLotManager"; }

    // The build of the scene start: lot of the current level, free list, relocation after a
    // membership ended, race restore, saved cars; then isLoadedCar. The maps must be loaded.
    void MakeParkingLot();

    // The book.
    void AddUsedParkingLotIndex(int slot, int level);
    // Frees the slot (plate "-") and, kQueuedBoxDelay seconds later, places a queued box when
    // the lot is not full then.
    void RemoveUsedParkingLotIndex(int slot);
    void SetplateNumber(int slot, int level);
    // Creates the parked car of `level` on the slot, under the parked-car parent; a racing slot's
    // car is undraggable. After the load, a car that is not a level-up copy pops in ("ZoomIn")
    // and, with isValidCount, counts as produced. Does not touch the book.
    engine::GameObject* InstantiateCarInSlotByIndex(int slot, int level, bool levelUp,
                                                    bool isValidCount);
    // The same placement, never counted or popped; `transparent` gives alpha 0.5.
    engine::GameObject* GetInstantiateCarInSlotByIndex(int slot, int level, bool transparent);
    // The result of a merge: occupied, plate, counted car, merge sound.
    engine::GameObject* InstantiateAndAddToUsed(int slot, int level);
    // Frees the origin before it occupies the destination: callers test IsDestinationFull first.
    void ChangeCarPos(engine::GameObject* car, int originSlot, int destinationSlot);

    // Slot lookups in the live lot (its active slot components, in order).
    engine::Vec3 GetSingleParkLotPosition(int slot) const;
    engine::GameObject* GetParkingSlotByIndex(int slot) const;
    SingleParkLotController* GetSingleParkLotControllerBySlotIndex(int slot) const;

    // A free slot drawn uniformly from the free list; -1 when there is none.
    int GetFreeRandomParking();
    bool IsParkingFull() const;
    // True when the slot is not in the free list or is occupied.
    bool IsDestinationFull(int slot) const;
    // currentParking.level + 3.
    int GetParkingSlotCount() const;
    // The slot's level, or -1 when it is free.
    int GetCarIndexBySlotIndex(int slot) const;
    // The slot's level, or -1 when it is free, racing or holds an unopened box.
    int GetDraggableCarIndex(int slot) const;
    // Levels of the occupied slots up to CarRepository::lastFreeCar, in the book's order.
    std::vector<int> GetCarIndexInParkings() const;
    std::uint8_t GetCarQuantityInParkingByIndex(int level) const;

    void AddUndraggableCar(int slot, bool value);
    void RemoveUndraggableCar(int slot);
    void AddBoxCar(int slot);
    void RemoveBoxCar(int slot);
    // Clears the in-box list and the box manager's reward-box and cross-selling flags.
    void RemoveAllInBoxCar();
    void AddToFreeParkingList(int slot);
    // Destroys every parked car bound to the slot; a car still in its active box also leaves the
    // in-box list.
    void DeleteInstantiatedCarByLotIndex(int slot);
    // Takes a page box off the board: frees the slot, ends its race, destroys the car.
    void RemoveNonCarBox(int slot);
    // Pays three cars of `level` for a tycoon upgrade: the first three occupied slots of that
    // level in the book's order (boxed and racing ones included). Fewer than three raise
    // kTycoonNotEnough and remove nothing.
    void RemoveThreeOrLessForBooster(int level);
    // A bought car that arrives in a shop box on a random free slot; nothing on a full lot.
    void GenerateRandomCar(int level);
    // A bought car placed at once at free-list position i (a random position when i is outside
    // the list), counted and popped in; nothing on a full lot.
    void GenerateButtonCar(int level, int i);
    // Highlights every other occupied slot of that level whose car is neither boxed nor racing.
    void MakeBordeInParkingByIndex(int level, int slot);
    void DeleteSlotBoarders();

    // Rebuild of the lot for the current level index (+1 with gotoNextLevel, as a level-up runs
    // it before the level changes): every parked car and the lot are destroyed and made anew
    // from the book, racing slots as half-transparent copies, boxed slots as plain cars.
    void LevelUpMap(bool gotoNextLevel);
    // The rebuild when membership starts; clears the in-box list first.
    void MemberShipMap();

    // "CarsInTheParkingLot" and "UndraggableCarsInParkingLotIndex" (the "_e" twins in the event
    // scene) as JSON objects keyed by slot number in decimal.
    void SaveDraggableAndUndraggableCarsInTheParking();
    // Replaces both maps; touches neither the lot nor the free list. "-1" reads as empty. A text
    // that is not a JSON object is logged and read as empty; so is each entry whose key is not a
    // slot number, whose level is not a car level from 1 to the car table's length, or whose
    // racing mark is not true.
    void LoadDraggableAndUndraggableCarsInTheParking();

    static std::string SlotLevelsToJson(const SlotLevels& map);
    static std::string SlotMarksToJson(const SlotMarks& map);

    // Usable slots for a level index: its parking_slots, plus 2 for a member when `withMember`.
    static int UsableSlots(int levelIndex, bool withMember);

  private:
    engine::Routine BuildAfterStart();
    engine::Routine PlaceQueuedBox();
    // Instantiates the lot of `currentParking` at CenterOfGame and fills the free list with its
    // usable slots (up to `usable`), in component order.
    void InstantiateParkingLot(int levelIndex, int usable);
    void RelocateCarsAfterMemberShip(int usable);
    void RestoreRace(int usable, int seats);
    void PlaceSavedCars(int usable);
    void Rebuild(int levelIndex);
    engine::GameObject* CreateCar(int slot, int level);
    engine::Vec3 CarPlacement(int slot) const;
    bool HasSlot(int slot) const;
    std::vector<SingleParkLotController*> Slots() const;
    void StartProgress() const;

    int usableSlots_ = std::numeric_limits<int>::max();  // of the lot built last
    // Stored cars that the loaded tables cannot hold (a level above the car table, or a slot
    // that only the player's missing level row would have), with their racing marks: kept off
    // the lot and out of the free list, and written back as they were read.
    SlotLevels heldCars_;
    SlotMarks heldMarks_;
    void HoldCarsAbove(int slots);
};
