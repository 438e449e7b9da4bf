/*
 * Reads the cars for sale from a bundled JSON table on waking and hands over a bought car.
 * GiveReward delivers the box first, then raises the highest unlocked level if the car is above
 * it, and last has the car buttons set up again so that they follow the new state.
 */
#include "store/car_exhibition_handler.h"

#include <nlohmann/json.hpp>

#include "core/car_repository.h"
#include "core/h_debug.h"
#include "engine/resources.h"
#include "gameplay/box_manager.h"
#include "hud/current_car_button_controller.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "hud/ui_page_priority_manager.h"
#include "online/firebase_analytics.h"
#include "store/video_car_button_controller.h"

namespace {

constexpr const char* kBuiltInList = "Jsons/REPO_showRoom";

std::vector<CarExhibitionResult> ReadBuiltInList(engine::World& world) {
    std::vector<CarExhibitionResult> rows;
    auto* resources = world.services().find<engine::Resources>();
    // A missing resource service or table gives an empty list, not an error.
    if (resources == nullptr) return rows;
    const auto text = resources->loadText(kBuiltInList);
    if (!text) return rows;
    // With exceptions turned off, broken text yields a discarded value, which is not an array and
    // so ends in the log branch below.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_array()) {
        HDebug::Log("CarExhibitionHandler",
                    std::string("table \"") + kBuiltInList + "\" is unreadable");
        return rows;
    }
    for (const auto& row : json) {
        if (!row.is_object()) continue;
        CarExhibitionResult r;
        // A field that is missing or of the wrong type keeps its default, level 0 or an empty
        // text, and the row is still added. Entries that are not objects are skipped.
        if (row.contains("car_level") && row["car_level"].is_number_integer())
            r.car_level = row["car_level"].get<int>();
        if (row.contains("price") && row["price"].is_string()) r.price = row["price"];
        if (row.contains("sku") && row["sku"].is_string()) r.sku = row["sku"];
        rows.push_back(std::move(r));
    }
    return rows;
}

}  // namespace

void CarExhibitionHandler::Awake() {
    // An instance whose claim fails does not read the table.
    if (!engine::claimSingleton(ins, this)) return;
    carExhibitionList = ReadBuiltInList(world());
}

void CarExhibitionHandler::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void CarExhibitionHandler::LoadData() {
    // The server's catalogue call does not exist in this build; the built-in list stays.
}

void CarExhibitionHandler::GiveReward(int rewardedCarIndex) {
    // The show room's car arrives as a shop box (queued while the lot is full).
    if (BoxManager::ins != nullptr)
        BoxManager::ins->MakingBonusBox(1, ENUM_boxMode::_shopBox, rewardedCarIndex);
    else
        HDebug::Log("CarExhibitionHandler", "no BoxManager in the scene; the car is not delivered");
    // The level only goes up: with car 10 unlocked, buying car 8 delivers the box and leaves the
    // level, the event and the page alone.
    if (CarRepository::lastFreeCar < rewardedCarIndex) {
        CarRepository::SetLastFreeCar(rewardedCarIndex);
        FirebaseAnalytics::LogEvent("Unlock_car", "Level", rewardedCarIndex);
        // The page shows the granted car as the result of merging two cars one level below.
        if (UIPagePriorityManager::ins != nullptr)
            UIPagePriorityManager::ins->ShowUnlockedPage(rewardedCarIndex - 1);
        else
            HDebug::Log("CarExhibitionHandler", "no UIPagePriorityManager in the scene");
        // Comes after SetLastFreeCar, so the new level is already in place when the item states
        // are set.
        CarRepository::SetItemState();
    }
    // Runs for every grant, including one that unlocks nothing.
    if (currentCarButtonController::ins != nullptr)
        currentCarButtonController::ins->StartRoutine(currentCarButtonController::ins->InitButton());
    else
        HDebug::Log("CarExhibitionHandler", "no currentCarButtonController in the scene");
    if (VideoCarButtonController::ins != nullptr)
        VideoCarButtonController::ins->StartRoutine(VideoCarButtonController::ins->InitButton());
}
