/*
 * Turns timers, grants and elapsed offline time into car boxes on the parking lot. Random, page,
 * granted, offline and queued boxes all end in InstantiateBox, which caps the level, takes a slot,
 * creates the car above it and hands the landing to ParkedCarController. Callers check LotFull
 * first; a grant that finds no room goes to bonusBoxQueue, and MakingBoxQueue later places the
 * oldest entry. LoadBoxQueue splits the stored text into that queue and heldBoxes_, and
 * SaveBoxQueue joins the two again, so a load must come before a save for held boxes to survive.
 */
#include "gameplay/box_manager.h"

#include <algorithm>

#include "boosters/earning_booster_manager.h"
#include "boosters/reward_box_manager.h"
#include "boosters/speed_booster_manager.h"
#include "core/car_repository.h"
#include "core/development_manager.h"
#include "core/enum_prefs_keys.h"
#include "core/game_manager.h"
#include "core/important_points_repository.h"
#include "core/parents_repository.h"
#include "core/uplayer_prefs.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "gameplay/parked_car_controller.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/race_path_manager.h"
#include "hud/particle_manager.h"
#include "hud/tutorial_manager.h"
#include "store/cross_selling_manager.h"

namespace {

// Any race type other than central counts as the event game.
bool EventGame() {
    return GameManager::enumRaceType != ENUM_raceType::central;
}

// The tour's current step; 0 without a tour.
int TourStep() {
    return TutorialManager::ins != nullptr ? TutorialManager::ins->GetCurrentTutorialId() : 0;
}

void PlayBoosterLabel(int icon) {
    ParticleManager::ShowBoosterLabel(icon, "BoxManager");
}

bool LotFull() {
    // Without a lot no box can land: grants wait in the queue.
    return ParkingLotManager::ins == nullptr || ParkingLotManager::ins->IsParkingFull();
}

}  // namespace

void BoxManager::Awake() {
    engine::claimSingleton(ins, this);
}

void BoxManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void BoxManager::Start() {
    StartRoutine(LoopAfterStart());
}

engine::Routine BoxManager::LoopAfterStart() {
    co_await engine::wait::seconds(kLoopStartDelay);
    // A tour that is switched off never reaches its box step, which would start the loop.
    const bool tourOff =
        DevelopmentManager::ins != nullptr && !DevelopmentManager::ins->ActivateTutorial;
    // The comparison is strict: at step 9 the loop is left to the tour, at step 10 it starts here.
    // Without a tour the step reads 0, which does not start it either.
    if (EventGame() || TourStep() > kLoopTourStep || tourOff) StartAfterLevelUp();
}

void BoxManager::StartAfterLevelUp() {
    // Both the delayed start and the tour may arrive here, so the handle is checked to keep a
    // single loop alive.
    if (loop_.running()) return;
    loop_ = StartRoutine(RandomBoxLoop());
}

engine::Routine BoxManager::RandomBoxLoop() {
    while (true) {
        // The wait comes first, so the first box drops makingTime seconds after the loop starts.
        // The field is read again on each pass, so a changed value applies from the next wait.
        co_await engine::wait::seconds(makingTime);
        // One failed drop must not end the loop for the rest of the scene.
        world().guard(className(), [this] { DropCycleBox(); });
    }
}

void BoxManager::DropCycleBox() {
    const int gift = GiftLevel();
    // Leaving before the page-box flags are touched keeps a due page box due: it drops on a later
    // cycle that finds a free slot.
    if (LotFull()) return;
    ENUM_boxMode mode = ENUM_boxMode::_randomBox;
    auto* cross = CrossSellingManager::ins;
    auto* reward = RewardBoxManager::ins;
    if (EventGame()) {
        // At most one page box is chosen per cycle, cross-promotion before reward. If both are
        // due, the reward box waits for a later cycle.
        mode = ENUM_boxMode::_randomBox;
    } else if (cross != nullptr && cross->timeToDropCrossSelling && !CrossSellingIsInParking) {
        CrossSellingIsInParking = true;
        cross->timeToDropCrossSelling = false;
        if (cross->firstCrossSelling) {
            cross->firstCrossSelling = false;
            mode = ENUM_boxMode::_firstCross;
        } else {
            cross->secondCrossSelling = false;
            mode = ENUM_boxMode::_secondCross;
        }
    } else if (reward != nullptr && reward->timeToDropRewardBox && !RewardBoxIsInParking) {
        // timeToDropRewardBox is not cleared here; the parking flag is what keeps the next cycle
        // from dropping a second reward box.
        RewardBoxIsInParking = true;
        mode = ENUM_boxMode::_rewardBox;
    }
    InstantiateBox(gift, mode, -1);
}

engine::GameObject* BoxManager::InstantiateBox(int carIndex, ENUM_boxMode enumBoxMode,
                                               int slotIndex) {
    auto* lot = ParkingLotManager::ins;
    if (lot == nullptr) {
        engine::Log::write(className(), "no parking lot to drop a box on");
        return nullptr;
    }
    const int level = CapLevel(carIndex);
    // An explicit slot is used as given, with no check that it is free; only -1 asks the lot to
    // pick one.
    const int slot = slotIndex == -1 ? lot->GetFreeRandomParking() : slotIndex;
    if (slot == -1) {
        engine::Log::write(className(), "no free slot for a box of car level " +
                                            std::to_string(level) + "; none dropped");
        return nullptr;
    }
    const engine::Vec3 slotAt = lot->GetSingleParkLotPosition(slot);
    lot->AddUsedParkingLotIndex(slot, level);
    // The box starts at the height of startPointBox but keeps the slot's x, so it comes down
    // straight onto its slot. Without that point it starts at the slot's own height.
    float dropY = slotAt.y;
    if (ImportantPointsRepository::ins != nullptr &&
        ImportantPointsRepository::ins->startPointBox != nullptr)
        dropY = ImportantPointsRepository::ins->startPointBox->worldPosition().y;
    engine::GameObject* parent = ParentsRepository::ins != nullptr
                                     ? ParentsRepository::ins->instantiatedCarsInParking
                                     : nullptr;
    engine::GameObject* car =
        world().instantiate(CarRepository::GetCarByIndex(level).isometricView, parent);
    car->setWorldPosition({slotAt.x, dropY, kDropDepth});
    car->transform.localRotation = 0;
    if (auto* landing = car->getComponent<ParkedCarController>())
        landing->DroppOffRandomBox(slot, enumBoxMode);
    else
        engine::Log::write(className(),
                           "the car of level " + std::to_string(level) + " cannot land in a box");
    return car;
}

void BoxManager::Grant(int count, ENUM_boxMode mode, int level) {
    // Raised before the loop, so the label is due whether the boxes land now or wait in the queue.
    if (mode == ENUM_boxMode::_bonusBox) getBonusBox = true;
    // Capping before queueing keeps levels above the table out of bonusBoxQueue; once stored, such
    // an entry would be set aside on loading instead of placed.
    const int capped = CapLevel(level);
    for (int i = 0; i < count; ++i) {
        // Room is checked again for each box, because the previous one may have taken the last
        // slot. With three boxes and one free slot, one drops and two are queued.
        if (LotFull())
            bonusBoxQueue.push_back({mode, capped});
        else
            InstantiateBox(capped, mode, -1);
    }
}

void BoxManager::MakingBonusBox(int count, ENUM_boxMode boxMode, int carIndex) {
    Grant(count, boxMode, carIndex <= 0 ? GiftLevel() : carIndex);
}

void BoxManager::MakingBonusBoxDailyReward(int count, ENUM_boxMode boxMode, int carIndex) {
    // The bonus is added to an explicit level too. With carIndex 0 and a gift level of 6 the box
    // holds level 10, or 8 if the table ends at 8.
    Grant(count, boxMode, (carIndex <= 0 ? GiftLevel() : carIndex) + kUltimateBonus);
}

void BoxManager::NewCarForDailyReward(int count, ENUM_boxMode boxMode, int lastIndexCar) {
    // A level of 0 or less does not fall back to the gift level here; CapLevel raises it to 1.
    Grant(count, boxMode, lastIndexCar);
}

engine::Routine BoxManager::MakingStartRandomBox(double time) {
    co_await engine::wait::seconds(kOfflineDelay);
    // Offline boxes are the racing cars' doing: without a racing car there are none.
    if (RacePathManager::ins == nullptr || RacePathManager::ins->GetCarInRace() < 1) co_return;
    // Guards the division below against a zero interval.
    if (makingTime <= 0) co_return;
    // Fractions are dropped twice: 65.9 s becomes 65, and 65 / 20 gives 3 boxes. A negative time
    // gives no boxes.
    const long long boxes = static_cast<long long>(time) / makingTime;
    // Unlike a grant, offline boxes that find the lot full are not queued; the rest are lost.
    for (long long n = 0; n < boxes && !LotFull(); ++n)
        InstantiateBox(GiftLevel(), ENUM_boxMode::_randomBox, -1);
}

void BoxManager::MakingBoxQueue() {
    if (bonusBoxQueue.empty() || LotFull()) return;
    // A copy, not a reference: the erase on the next line destroys the front element.
    const boxQueue first = bonusBoxQueue.front();
    bonusBoxQueue.erase(bonusBoxQueue.begin());
    InstantiateBox(first.carIndex, first.boxMode, -1);
}

void BoxManager::SaveBoxQueue() {
    if (EventGame()) return;
    // Without a car table the queue in memory is not the player's: the stored one stays.
    if (CarRepository::carsLength <= 0) {
        engine::Log::write(className(), "no car table is loaded; the stored box queue is kept");
        return;
    }
    // Boxes above the car table go back as they were read, after the queue.
    std::vector<boxQueue> queue = bonusBoxQueue;
    queue.insert(queue.end(), heldBoxes_.begin(), heldBoxes_.end());
    UplayerPrefs::SetString(ENUM_prefsKeys::BonusBoxInQueue, boxQueue::ToJson(queue));
}

void BoxManager::LoadBoxQueue() {
    if (EventGame()) return;
    const std::string text = UplayerPrefs::GetString(ENUM_prefsKeys::BonusBoxInQueue);
    if (text == UplayerPrefs::kAbsentText) return;
    // FromJson appends to this list, so without the clear a second load would hold the same boxes
    // twice and the next save would write them twice.
    heldBoxes_.clear();
    // Without a car table the limit is 1, so stored boxes of higher levels go to heldBoxes_.
    auto stored = boxQueue::FromJson(text, std::max(CarRepository::carsLength, 1), className(),
                                     &heldBoxes_);
    if (stored) bonusBoxQueue = std::move(*stored);
}

void BoxManager::PlayAnimaitionAndSoundAfterBonusBox() {
    if (!getBonusBox) return;
    getBonusBox = false;
    PlayBoosterLabel(2);
}

void BoxManager::PlayAnimaitionAndSoundAfterBonusBox(int i) {
    // Clearing the flag also keeps the overload without arguments from showing label 2 for the
    // same grant afterwards.
    getBonusBox = false;
    if (EarningBoosterManager::ins != nullptr) EarningBoosterManager::ins->getEarningx5 = false;
    if (SpeedBoosterManager::ins != nullptr) SpeedBoosterManager::ins->getSpeedx2 = false;
    PlayBoosterLabel(i);
}

int BoxManager::SpriteIndex(ENUM_boxMode mode) {
    switch (mode) {
        case ENUM_boxMode::_randomBox:
            return 0;
        case ENUM_boxMode::_bonusBox:
            return 2;
        case ENUM_boxMode::_shopBox:
            return 1;
        case ENUM_boxMode::_ultimateBox:
            return 3;
        case ENUM_boxMode::_rewardBox:
            return 5;
        case ENUM_boxMode::_firstCross:
        case ENUM_boxMode::_secondCross:
            return 4;
    }
    // Reached only by a value that matches no enumerator, which then gets the random-box picture.
    return 0;
}

int BoxManager::GiftLevel() {
    return CarRepository::GetGift().gift;
}

int BoxManager::CapLevel(int level) {
    // The inner max keeps the upper bound at 1 or more, since std::clamp is undefined when the
    // bounds cross. With 10 cars, 12 becomes 10 and 0 becomes 1; with no table everything becomes
    // 1.
    return std::clamp(level, 1, std::max(CarRepository::carsLength, 1));
}
