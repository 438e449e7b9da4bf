/*
 * Plays the main scene through pointer events alone, choosing each gesture from what the board
 * shows. A choice puts a list of steps in a queue, and beforeFrame sends one step per frame, then
 * lets a pause run out before it chooses again. Pages come before the tour and the tour before the
 * board, and at most one gesture is queued per choice. The helpers that act return true once they
 * have taken the turn, which keeps the later ones from running. Each gesture adds to the tally and
 * writes a journal line.
 */
#include "tests/support/scripted_player.h"

#include <algorithm>

#include "engine/animator.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "gameplay/box_controller.h"
#include "gameplay/car_drag.h"
#include "gameplay/parked_car_controller.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/race_path_limitation_manager.h"
#include "gameplay/touch_controller.h"
#include "gameplay/trash_controller.h"
#include "hud/collect_coins.h"
#include "hud/current_car_button_controller.h"
#include "hud/event_handle_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/reward_pages_builder.h"
#include "hud/tour_element_handler.h"
#include "hud/tour_scene_builder.h"
#include "hud/tutorial_manager.h"
#include "tests/support/game_snapshot.h"

using engine::Vec2;

namespace {

// No window, page or tour element is on the screen (the board's own test; no touch gate counts
// as none shown), and no coins fly to the counter, which holds the board until they land.
bool NothingShown(engine::World& world) {
    // The collectors are looked for under every root, and a single active one is enough to hold
    // the board.
    for (const auto& root : world.roots())
        for (const CollectCoins* coins : root->getComponentsInChildren<CollectCoins>())
            if (coins->gameObject().activeInHierarchy()) return false;
    return TouchController::ins == nullptr || TouchController::ins->AllPagesDeactive();
}

Vec2 worldPointOf(const engine::GameObject& object) {
    return object.worldPosition().xy();
}

// The marker tag wins; the fallback serves a scene that has no object with it.
engine::GameObject* findMarker(engine::World& world, const char* tag, const char* fallbackTag) {
    if (auto* marker = world.findWithTag(tag)) return marker;
    return world.findWithTag(fallbackTag);
}

}  // namespace

// The frame that chooses sends nothing; its first step goes out on the next call. A drag then
// takes 10 frames (press, 6 moves, 2 waits, release) and a tap takes 2, followed by 12 frames of
// pause before the next choice.
void ScriptedPlayer::beforeFrame() {
    if (!steps_.empty()) {
        const Step step = steps_.front();
        steps_.pop_front();
        auto& input = engine::Input::of(world_);
        // The flag is cleared on each press, so a gesture refused at both press and release counts
        // once, while one refused only at its release still counts.
        if (step.kind == Step::Down) gestureRefused_ = false;
        if (step.onBoard && (step.kind == Step::Down || step.kind == Step::Up) &&
            !gestureRefused_ && refusedUnseen()) {
            gestureRefused_ = true;
            ++tally_.refused;
            note("refused at frame " + std::to_string(world_.time().frameCount) +
                 ": the board was shut with nothing on the screen");
        }
        switch (step.kind) {
            case Step::Down:
                input.pointerDown(step.screen);
                break;
            case Step::Move:
                input.pointerMove(step.screen);
                break;
            case Step::Up:
                input.pointerUp(step.screen);
                // The pause starts at the release, whatever the gesture was, so the next choice
                // sees the board's answer.
                pause_ = kPauseFrames;
                break;
            case Step::Wait:
                break;
        }
        return;
    }
    if (pause_ > 0) {
        --pause_;
        return;
    }
    // Tested after the queue and the pause, so stopping never leaves the pointer held down.
    if (stopped_) return;
    // The pages are closed first, the tour is followed next, and only then does the board count.
    if (closeRewardPage() || followTour() || !boardReady()) return;
    choose();
}

bool ScriptedPlayer::closeRewardPage() {
    const HudEvenetHandler* hud = HudEvenetHandler::ins;
    if (hud == nullptr || hud->comlateParent == nullptr) return false;
    // A tour step that points at a window's button says what to press there.
    if (TourElementHandler::ins != nullptr && TourElementHandler::ins->CatcherActive()) return false;
    // Takes the first active window that has a known button. One page is closed per turn, and a
    // page beneath it waits for a later one.
    for (const auto& window : hud->comlateParent->children()) {
        if (!window->activeInHierarchy()) continue;
        for (auto* button : window->getComponentsInChildren<engine::Button>()) {
            const std::string& name = button->gameObject().name;
            if (name != RewardPagesBuilder::kCloseButton &&
                name != RewardPagesBuilder::kConfirmButton &&
                name != TourSceneBuilder::kFeaturePageClose)
                continue;
            // tapCentre would queue nothing for such a button, yet the tally would count a page
            // closed.
            if (button->gameObject().getComponent<engine::RectTransform>() == nullptr) continue;
            tapCentre(button->gameObject());
            ++tally_.pagesClosed;
            note("close " + window->name);
            return true;
        }
    }
    return false;
}

// True means the tour has the turn, even when it only waits; false lets the board play on. The
// order is dialog, catcher, hand, then skip button, so a step is skipped only when it shows none
// of the others.
bool ScriptedPlayer::followTour() {
    const TutorialManager* tour = TutorialManager::ins;
    const TourElementHandler* presenter = TourElementHandler::ins;
    if (tour == nullptr || presenter == nullptr || tour->tutorialMode <= 0) {
        tourWaitSince_ = -1;
        return false;
    }
    const auto shown = [](const engine::GameObject* object) {
        return object != nullptr && object->activeInHierarchy();
    };
    if (shown(presenter->driverPack)) {
        // Two characters can speak, each with its own animator and its own leaving state, so the
        // pair must be picked together.
        const engine::Animator* dialog =
            presenter->tobrinApears ? presenter->tobrinAnimator : presenter->animator;
        const std::string leaving = presenter->tobrinApears ? TourElementHandler::kTobrinOut
                                                            : TourElementHandler::kSlideLeft;
        // While the dialog slides out the turn is kept without a tap, since another tap would fall
        // on a dialog already answered.
        if (dialog != nullptr && dialog->currentState() == leaving) return true;
        tapCentre(*presenter->driverPack);
        ++tally_.tourActions;
        note("tour " + std::to_string(tour->tutorialMode) + ": dialog");
        return true;
    }
    if (presenter->CatcherActive()) {
        tapCentre(presenter->buttonHandler->gameObject());
        ++tally_.tourActions;
        note("tour " + std::to_string(tour->tutorialMode) + ": catcher");
        return true;
    }
    if (shown(presenter->handObject)) {
        const TourElementHandler::HandGesture& hand = presenter->handGesture;
        // The hand's points are already screen points, so they skip the world conversion. The tap
        // is marked as a board touch to have a refusal counted; a drag is marked so by default.
        if (hand.tap)
            tapScreen(hand.from, true);
        else
            dragScreen(hand.from, hand.to + kDropMissPixels);
        ++tally_.tourActions;
        note("tour " + std::to_string(tour->tutorialMode) +
             (hand.tap ? ": hand tap" : ": hand move"));
        return true;
    }
    // Without a skip button the step leaves the player free, so the board may be played and the
    // wait starts afresh.
    if (!shown(tour->skipButton)) {
        tourWaitSince_ = -1;
        return false;
    }
    const double now = world_.time().time;
    // A negative value means no wait is running. A button first seen alone at 10.0 s is pressed at
    // the first choice from 13.0 s on.
    if (tourWaitSince_ < 0) tourWaitSince_ = now;
    if (now - tourWaitSince_ < kTourPatienceSeconds) return true;
    // Cleared so that the next step gets its full patience.
    tourWaitSince_ = -1;
    tapCentre(*tour->skipButton);
    ++tally_.tourActions;
    note("tour " + std::to_string(tour->tutorialMode) + ": skip");
    return true;
}

// The choosing helpers use the lot manager without a null check and rely on this test having
// passed first.
bool ScriptedPlayer::boardReady() const {
    if (ParkingLotManager::ins == nullptr || !ParkingLotManager::ins->isLoadedCar) return false;
    return NothingShown(world_) && !BoardShowsAMerge(world_);
}

bool ScriptedPlayer::refusedUnseen() const {
    // A manager that does not exist counts as an open gate; either of the two can shut it alone.
    const bool gateShut =
        (EventHandleManager::ins != nullptr && !EventHandleManager::ins->activeMouse) ||
        (TutorialManager::ins != nullptr && TutorialManager::ins->lockObject);
    // A merge under way is not looked at here, unlike in boardReady, so a gate shut during one
    // also counts as unseen.
    return gateShut && NothingShown(world_);
}

// Each helper queues a gesture only when it returns true, so the chain stops at the first that
// acts. When none does, nothing is queued and the next frame tries again.
bool ScriptedPlayer::choose() {
    if (openBox()) return true;
    std::vector<Car> idle, racing;
    collectCars(idle, racing);
    return mergePair(idle) || recallForMerge(idle, racing) || fillSeat(idle) ||
           upgradeSeat(idle, racing) || buy() || sell(idle);
}

// Sorts the parked cars into those free to move and those racing. A car that is boxed, merging,
// dragged or flying back is in neither list, as its place is about to change.
void ScriptedPlayer::collectCars(std::vector<Car>& idle, std::vector<Car>& racing) const {
    const ParkingLotManager& lot = *ParkingLotManager::ins;
    for (engine::GameObject* object : world_.findAllWithTag(ParkedCarController::kCarTag)) {
        auto* drag = object->getComponent<CarDrag>();
        auto* parked = object->getComponent<ParkedCarController>();
        if (drag == nullptr || parked == nullptr || parked->isItIllusion) continue;
        if (drag->inBox || drag->isMerging || drag->isDragging || drag->SnappingBack()) continue;
        const int slot = drag->OriginSlotIndex();
        // The book must hold this very car at the slot; a car the book does not confirm is left
        // alone.
        if (slot < 1 || lot.GetCarIndexBySlotIndex(slot) != drag->carIndex) continue;
        // A slot in the undraggable book has its car on the track. Any other car must be draggable
        // both by its own flag and by the book.
        if (lot.undraggableCarsByLotIndex.contains(slot)) {
            racing.push_back({object, drag, slot, drag->carIndex});
        } else if (drag->isDraggable && lot.GetDraggableCarIndex(slot) == drag->carIndex) {
            idle.push_back({object, drag, slot, drag->carIndex});
        }
    }
    // Lowest level first, then by slot, so that choices do not depend on the scene's order.
    const auto order = [](const Car& a, const Car& b) {
        // Levels 3, 1, 1 on slots 1, 4, 2 become 1 (slot 2), 1 (slot 4), 3 (slot 1). The helpers
        // depend on this: equal levels are neighbours, the front is the lowest and the back the
        // best.
        return a.level != b.level ? a.level < b.level : a.slot < b.slot;
    };
    std::sort(idle.begin(), idle.end(), order);
    std::sort(racing.begin(), racing.end(), order);
}

bool ScriptedPlayer::openBox() {
    for (engine::GameObject* object : world_.findAllWithTag(ParkedCarController::kCarTag)) {
        auto* drag = object->getComponent<CarDrag>();
        if (drag == nullptr || !drag->inBox) continue;
        auto* box = object->getComponentInChildren<BoxController>();
        // A box is passed over until it can be clicked and its animation has ended; page boxes are
        // never tapped here.
        if (box == nullptr || !box->isClickable || box->isPlayAnimation || box->IsPageBox())
            continue;
        tapWorld(worldPointOf(*object));
        ++tally_.boxTaps;
        note("open box: slot " + std::to_string(drag->OriginSlotIndex()));
        return true;
    }
    return false;
}

bool ScriptedPlayer::mergePair(const std::vector<Car>& idle) {
    // Comparing neighbours finds every pair because the list is sorted, and the lowest pair goes
    // first. Writing i + 1 < size keeps an empty list from wrapping the unsigned count.
    for (std::size_t i = 0; i + 1 < idle.size(); ++i) {
        if (idle[i].level != idle[i + 1].level) continue;
        drag(worldPointOf(*idle[i].object), worldPointOf(*idle[i + 1].object));
        ++tally_.merges;
        note("merge " + std::to_string(idle[i].level) + ": slot " + std::to_string(idle[i].slot) +
             " -> slot " + std::to_string(idle[i + 1].slot));
        return true;
    }
    return false;
}

// Only brings the car back. The merge follows on a later turn, when mergePair finds both copies
// idle.
bool ScriptedPlayer::recallForMerge(const std::vector<Car>& idle, const std::vector<Car>& racing) {
    for (const Car& car : racing) {
        const bool partner = std::any_of(
            idle.begin(), idle.end(), [&](const Car& other) { return other.level == car.level; });
        if (!partner) continue;
        tapWorld(worldPointOf(*car.object));
        ++tally_.recalls;
        note("recall " + std::to_string(car.level) + " to merge: slot " + std::to_string(car.slot));
        return true;
    }
    return false;
}

bool ScriptedPlayer::fillSeat(const std::vector<Car>& idle) {
    auto* seats = RacePathLimitationManager::ins;
    // A capacity of 0 or less means that no seat is free.
    if (idle.empty() || seats == nullptr || seats->GetRacePathCapacity() <= 0) return false;
    engine::GameObject* start = findMarker(world_, ParkedCarController::kStartPointMarkerTag,
                                           ParkedCarController::kStartPointTag);
    if (start == nullptr) return false;
    // The last entry has the highest level, so the best car takes the seat.
    const Car& best = idle.back();
    drag(worldPointOf(*best.object), worldPointOf(*start));
    ++tally_.raceDrops;
    note("race " + std::to_string(best.level) + ": slot " + std::to_string(best.slot));
    return true;
}

bool ScriptedPlayer::upgradeSeat(const std::vector<Car>& idle, const std::vector<Car>& racing) {
    // With a best idle car of 5 and a slowest racer of 3, the 3 is called back; fillSeat then
    // finds the free seat on a later turn and sends the 5. An equal level is no gain and is left
    // alone.
    if (idle.empty() || racing.empty() || idle.back().level <= racing.front().level) return false;
    const Car& slowest = racing.front();
    tapWorld(worldPointOf(*slowest.object));
    ++tally_.recalls;
    note("recall " + std::to_string(slowest.level) + " for a faster car: slot " +
         std::to_string(slowest.slot));
    return true;
}

bool ScriptedPlayer::buy() {
    auto* controller = currentCarButtonController::ins;
    if (controller == nullptr || controller->buyButton == nullptr) return false;
    // A full lot is checked apart from the button, so no tap is made without a slot for the new
    // car.
    if (!controller->buyButton->isInteractable() || ParkingLotManager::ins->IsParkingFull())
        return false;
    if (controller->buyButton->gameObject().getComponent<engine::RectTransform>() == nullptr)
        return false;
    tapCentre(controller->buyButton->gameObject());
    ++tally_.purchases;
    note("buy " + std::to_string(controller->carIndex));
    return true;
}

// Comes last and only with a full lot: giving up the lowest car frees a slot, which lets a later
// turn buy again.
bool ScriptedPlayer::sell(const std::vector<Car>& idle) {
    auto* trash = TrashController::ins;
    if (idle.empty() || trash == nullptr || trash->trash == nullptr) return false;
    if (!ParkingLotManager::ins->IsParkingFull()) return false;
    const Car& lowest = idle.front();
    drag(worldPointOf(*lowest.object), worldPointOf(*trash->trash));
    ++tally_.sales;
    note("sell " + std::to_string(lowest.level) + ": slot " + std::to_string(lowest.slot));
    return true;
}

// Both ends become screen points when the gesture is queued, so a car or camera that moves during
// the drag is not followed.
void ScriptedPlayer::drag(Vec2 fromWorld, Vec2 toWorld) {
    // A hand never lands on the very centre: the drop searches take only distances above 0.
    dragScreen(toScreen(fromWorld), toScreen(toWorld + kDropMiss));
}

void ScriptedPlayer::dragScreen(Vec2 from, Vec2 to) {
    steps_.push_back({Step::Down, from});
    // The moves are evenly spaced and the last lands on the target: from x = 100 to 160 they go to
    // 110, 120 and so on up to 160. The cast avoids a whole-number division, which would give 0
    // for every move but the last.
    for (int i = 1; i <= kDragFrames; ++i)
        steps_.push_back({Step::Move, from + (to - from) * (static_cast<float>(i) / kDragFrames)});
    // Two frames at rest on the target: the drop search runs on every frame of the drag.
    steps_.push_back({Step::Wait, to});
    steps_.push_back({Step::Wait, to});
    steps_.push_back({Step::Up, to});
}

// Without a rect nothing is queued, and the caller is not told.
void ScriptedPlayer::tapCentre(const engine::GameObject& element) {
    const auto* rect = element.getComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    const engine::Rect area = rect->screenRect();
    tapScreen({area.x + area.width / 2, area.y + area.height / 2});
}

void ScriptedPlayer::tapWorld(Vec2 worldPoint) {
    tapScreen(toScreen(worldPoint), true);
}

// Press and release go out on two successive frames. The board mark decides whether a refusal of
// this tap is counted.
void ScriptedPlayer::tapScreen(Vec2 screen, bool onBoard) {
    steps_.push_back({Step::Down, screen, onBoard});
    steps_.push_back({Step::Up, screen, onBoard});
}

// World points are taken on the plane z = 0.
Vec2 ScriptedPlayer::toScreen(Vec2 worldPoint) const {
    return engine::Camera::mainView(world_).worldToScreen({worldPoint.x, worldPoint.y, 0}).xy();
}

void ScriptedPlayer::note(std::string line) {
    journal_.push_back(std::move(line));
}
