#include "gameplay/car_progress_manager.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/car_repository.h"
#include "core/game_manager.h"
#include "core/player_level.h"
#include "engine/game_object.h"
#include "engine/key_value_store.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/car_progress_gui_controller.h"
#include "store/limited_time_offer_handler.h"
#include "store/show_room_offer.h"

namespace {

constexpr float kAnimatedStep = 0.01f;  // progress per step of the animated refill
constexpr double kAnimatedStepSeconds = 0.01;
constexpr float kPercentTextDelay = 0.5f;

}  // namespace

void CarProgressManager::Awake() {
    engine::claimSingleton(ins, this);
}

void CarProgressManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

float CarProgressManager::ProgressOf(std::vector<int> levels, int lastFreeCar) {
    std::sort(levels.begin(), levels.end(), std::greater<>());
    // Each pass walks from the front and merges two equal neighbours into one level higher
    // (pairs do not overlap); the list is not sorted again between passes.
    while (levels.size() > 1) {
        std::vector<int> merged;
        merged.reserve(levels.size());
        bool paired = false;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (i + 1 < levels.size() && levels[i] == levels[i + 1]) {
                merged.push_back(levels[i] + 1);
                paired = true;
                ++i;
            } else {
                merged.push_back(levels[i]);
            }
        }
        levels = std::move(merged);
        if (!paired) break;
    }
    float sum = 0;
    for (int level : levels)
        sum += 1.0f / std::pow(2.0f, static_cast<float>(lastFreeCar - level + 1));
    return sum;
}

void CarProgressManager::SetProgressBar(bool upgrade) {
    StartRoutine(SetProgressBarRoutine(upgrade));
}

engine::Routine CarProgressManager::SetProgressBarRoutine(bool upgrade) {
    if (inProcess || isDeactive) co_return;
    inProcess = true;

    const int lastFreeCar = CarRepository::lastFreeCar;
    if (lastFreeCar > CarRepository::carsLength - 1) {
        // The last car model is unlocked: nothing is left to progress to. inProcess stays set,
        // so the widget stays hidden for the rest of the scene.
        if (ProgressBar != nullptr) ProgressBar->setActive(false);
        co_return;
    }
    if (ProgressBar != nullptr) ProgressBar->setActive(true);
    std::vector<int> levels;
    if (ParkingLotManager::ins != nullptr) levels = ParkingLotManager::ins->GetCarIndexInParkings();
    progressPercent = ProgressOf(std::move(levels), lastFreeCar);
    isProgressComplate = progressPercent >= 1;
    if (isProgressComplate) progressPercent = 1;

    auto* gui =
        ProgressBar != nullptr ? ProgressBar->getComponent<CarProgressGuiController>() : nullptr;
    // The widget may go with its page while an animated run waits; it is looked up again.
    auto widget = [this]() -> CarProgressGuiController* {
        return ProgressBar != nullptr && !ProgressBar->isDestroyed()
                   ? ProgressBar->getComponent<CarProgressGuiController>()
                   : nullptr;
    };
    if (!upgrade || gui == nullptr) {
        if (gui != nullptr) {
            gui->SetSliderBar(progressPercent);
            gui->SetLastCarImage(lastFreeCar);
            gui->SetNextCarImageAndText(lastFreeCar + 1);
        }
        ClosingSteps(lastFreeCar);
        co_return;
    }

    auto waitForAnimationEnd = [widget]() {
        return engine::wait::until([widget] {
            auto* g = widget();
            return g == nullptr || g->animationIsEnd;
        });
    };
    gui->TriggerAnimation();
    co_await waitForAnimationEnd();
    if ((gui = widget()) != nullptr) {
        gui->animationIsEnd = false;
        gui->SetSliderBar(0);
        gui->StartRoutine(gui->SetProgressBarText(0, 0));
        gui->TriggerAnimation();
        gui->SetLastCarImage(lastFreeCar);
        gui->SetNextCarImageAndText(lastFreeCar + 1);
    }
    co_await waitForAnimationEnd();
    if ((gui = widget()) != nullptr) gui->animationIsEnd = false;
    for (float w = 0; w < progressPercent;) {
        // Steps of 0.01 add up short of the mark: the last step lands on the progress itself.
        w = std::min(w + kAnimatedStep, progressPercent);
        co_await engine::wait::seconds(kAnimatedStepSeconds);
        if ((gui = widget()) == nullptr) break;
        gui->SetSliderBar(w);
        gui->StartRoutine(gui->SetProgressBarText(0, w));
    }
    if ((gui = widget()) != nullptr) gui->TriggerAnimation();
    ClosingSteps(lastFreeCar);
}

void CarProgressManager::ClosingSteps(int lastFreeCar) {
    auto* gui =
        ProgressBar != nullptr ? ProgressBar->getComponent<CarProgressGuiController>() : nullptr;
    if (gui != nullptr && gui->isActiveAndEnabled()) {
        gui->StartRoutine(gui->ParticleController());
        gui->StartRoutine(gui->SetProgressBarText(kPercentTextDelay, -1));
    }
    if (GameManager::enumRaceType == ENUM_raceType::central &&
        PlayerLevel::Index() >= kFirstShowRoomLevel && progressPercent > kShowRoomProgress) {
        // Once per car level: the plain key remembers the level the offer was last made for.
        auto* store = world().services().find<engine::KeyValueStore>();
        const std::string level = std::to_string(lastFreeCar);
        const std::string shown =
            store != nullptr ? store->get(kCarSaleShowedLevelKey).value_or("-1") : "-1";
        if (shown != level) {
            if (store != nullptr) store->set(kCarSaleShowedLevelKey, level);
            if (ShowRoomOffer::ins != nullptr) ShowRoomOffer::ins->SetPreDetailsToCall();
        }
    }
    inProcess = false;
    if (LimitedTimeOfferHandler::ins != nullptr) LimitedTimeOfferHandler::ins->CheckForOffer();
}
