/*
 * Picks one show-room car as a sale offer and opens its pop-up when the screen is free.
 * SetPreDetailsToCall filters the list and draws a row, SetDetails copies that row into the public
 * fields, and ShowWhenPageFree waits before it activates the object. The fields are therefore
 * filled before the pop-up opens.
 */
#include "store/show_room_offer.h"

#include <cstdlib>

#include "core/car_repository.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "hud/game_hud_manager.h"
#include "hud/unlocked_car_hud_controller.h"
#include "store/car_exhibition_handler.h"

void ShowRoomOffer::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    if (gameObject().parent() == nullptr) world().dontDestroyOnLoad(&gameObject());
}

void ShowRoomOffer::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void ShowRoomOffer::SetPreDetailsToCall() {
    if (!IsLoaded) {
        if (CarExhibitionHandler::ins != nullptr) {
            CarExhibitionHandler::ins->LoadData();
            carexibitionModel = CarExhibitionHandler::ins->carExhibitionList;
        }
        IsLoaded = true;
    }
    // The pointers refer into carexibitionModel, so the list must not change until SetDetails has
    // run.
    std::vector<const CarExhibitionResult*> candidates;
    // The comparison is strict: with lastFreeCar at 10 and the threshold at 5, level 16 is the
    // first to qualify.
    for (const auto& row : carexibitionModel)
        if (row.car_level > CarRepository::lastFreeCar + minimuCarThreshold)
            candidates.push_back(&row);
    if (candidates.empty()) return;
    const int pick = world().random().range(0, static_cast<int>(candidates.size()));
    SetDetails(*candidates[pick]);
}

void ShowRoomOffer::SetDetails(const CarExhibitionResult& row) {
    car_Level_Id = row.car_level;
    std::string price;
    for (char c : row.price)
        if (c != '$') price += c;
    // strtof gives 0 when the text does not start with a number. A price of "$4.99" becomes 4.99,
    // and a discount of 50 makes the old price 4.99 * 100 / 50 = 9.98.
    newPrice = std::strtof(price.c_str(), nullptr);
    // A discount of 100 % or more has no old price to show.
    oldPrice = discount < 100 ? newPrice * 100.0f / static_cast<float>(100 - discount) : newPrice;
    skuString = row.sku;
    StartRoutine(ShowWhenPageFree());
}

engine::Routine ShowRoomOffer::ShowWhenPageFree() {
    // The offer never covers the new car's page; it waits until that page is closed.
    while (UnlockedCarPageShown()) co_await engine::wait::seconds(kPageWaitSeconds);
    if (showOfferSalesObj != nullptr) showOfferSalesObj->setActive(true);
}

bool ShowRoomOffer::UnlockedCarPageShown() {
    const GameHudManager* pages = GameHudManager::ins;
    const UnlockedCarHudController* page =
        pages != nullptr ? pages->unlockedCarHudController : nullptr;
    // A missing manager or page counts as closed, so it never holds the offer back.
    return page != nullptr && page->page != nullptr && page->page->activeInHierarchy();
}
