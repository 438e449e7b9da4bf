/*
 * Loads the tour table of the running kind of game when the instance wakes and hands out its rows
 * by step number. Lookups rely on LoadTable having numbered the rows.
 */
#include "core/tutorial_repository.h"

#include "core/table_loader.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/singleton.h"

namespace {
constexpr const char* kClass = "TutorialRepository";
}

void TutorialRepository::Awake() {
    // A copy that fails the claim loads no table.
    if (!engine::claimSingleton(ins, this)) return;
    LoadTable();
}

void TutorialRepository::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void TutorialRepository::LoadTable() {
    const bool mainGame = !TableLoader::ObjectTablesFromEventContent(gameObject());
    tutorial = TableLoader::load<STRUCT_tutorial>(
        world(), mainGame ? kMainTourPath : kEventTourPath, !mainGame, kClass);
    // Overwrites whatever id the row brought, so that step 3 is surely at position 2.
    for (std::size_t k = 0; k < tutorial.size(); ++k) tutorial[k].id = static_cast<int>(k) + 1;
}

STRUCT_tutorial TutorialRepository::GetTutorialByIndex(int id) const {
    if (tutorial.empty()) {
        engine::Log::write(
            kClass, "the tour table is empty; step " + std::to_string(id) + " reads as no tour");
        return {};
    }
    if (id < 1 || id > static_cast<int>(tutorial.size())) return tutorial.front();
    return tutorial[id - 1];
}
