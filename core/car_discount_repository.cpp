/*
 * Keeps the discount steps in a StepTable and passes most calls straight to it, adding the enum
 * casts, the choice of data source and the storage key. Awake claims the shared instance and then
 * reads the rows. Restoring and saving the bought step are separate calls that Awake does not
 * make.
 */
#include "core/car_discount_repository.h"

#include "core/table_loader.h"
#include "core/uplayer_prefs.h"
#include "engine/game_object.h"
#include "engine/singleton.h"

namespace {

// Worked out anew at each call, so a save goes to the scene kind running at that moment.
std::string_view sceneKey() {
    return UplayerPrefs::SceneKey(ENUM_prefsKeys::carDiscountLastIndex,
                                  ENUM_eventPrefsKeys::carDiscountLastIndex_e);
}

}  // namespace

void CarDiscountRepository::Awake() {
    // A refused claim returns before the table is read, so a duplicate loads nothing.
    if (!engine::claimSingleton(ins, this)) return;
    LoadFromJson();
}

void CarDiscountRepository::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void CarDiscountRepository::setItems(std::vector<STRUCT_shopItemProps> items) {
    table_.setRows(std::move(items));
}

ENUM_carDiscount CarDiscountRepository::lastIsOwnedIndex() const {
    return static_cast<ENUM_carDiscount>(table_.lastIsOwnedIndex());
}

void CarDiscountRepository::setLastIsOwnedIndex(ENUM_carDiscount step) {
    table_.setLastIsOwnedIndex(static_cast<int>(step));
}

void CarDiscountRepository::LoadFromJson() {
    table_.load(world(), assetsUrl, TableLoader::ObjectTablesFromEventContent(gameObject()));
}

void CarDiscountRepository::OwnItem(ENUM_carDiscount step) {
    table_.own(static_cast<int>(step), "CUSTOM ERROR! cant buy discount that was bought before!");
}

STRUCT_shopItemProps CarDiscountRepository::GetCurrenItem() const {
    return table_.current(STRUCT_shopItemProps{});
}

STRUCT_shopItemProps CarDiscountRepository::GetItemByIndex(int position) const {
    return table_.at(position);
}

void CarDiscountRepository::LoadLastIsOwnedCarDiscount() {
    table_.restore(sceneKey());
}

void CarDiscountRepository::SaveLastIsOwnedCarDiscount() const {
    table_.save(sceneKey());
}
