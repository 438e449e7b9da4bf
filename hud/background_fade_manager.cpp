#include "hud/background_fade_manager.h"

#include <cstddef>

#include "core/game_manager.h"
#include "engine/game_object.h"
#include "engine/grid_layout_group.h"
#include "engine/random.h"
#include "engine/screen.h"
#include "engine/world.h"
#include "hud/background_random_off_bike.h"

namespace {

// Draws at or above this show group B.
constexpr int kGroupBFrom = 50;
// What a later switch-on stores with the group it shows: the other one than the time before.
constexpr int kStoredWithA = 20;
constexpr int kStoredWithB = 60;

}  // namespace

int BackgroundFadeManager::Spacing(int width, bool eventScene) {
    if (eventScene) return width - 1250 >= 1500 ? (width - 1250) / 6 : 250;
    return width >= 1350 ? (width - 750) / 4 : 150;
}

void BackgroundFadeManager::OnEnable() {
    const bool eventScene = GameManager::enumRaceType != ENUM_raceType::central;
    const auto spacing =
        static_cast<float>(Spacing(engine::Screen::of(world()).width, eventScene));
    if (auto* grid = gameObject().getComponent<engine::GridLayoutGroup>())
        grid->spacing = {spacing, spacing};
    CollectGroups();
    if (random == -1)
        random = world().random().range(0, 100);
    else
        random = random >= kGroupBFrom ? kStoredWithA : kStoredWithB;
    ShowGroups();
}

void BackgroundFadeManager::CollectGroups() {
    bfmGroupA.clear();
    bfmGroupB.clear();
    for (int i = 0; i < gameObject().childCount(); ++i) {
        engine::GameObject* picture = gameObject().child(i)->child(0);
        auto* bike = picture != nullptr ? picture->getComponent<BackgroundRandomOffBike>() : nullptr;
        (i % 2 == 0 ? bfmGroupA : bfmGroupB).push_back(bike);
    }
}

void BackgroundFadeManager::ShowGroups() {
    const bool showB = random >= kGroupBFrom;
    // Pairwise over group B: with an odd number of cells the last picture of A stays as it is.
    for (std::size_t i = 0; i < bfmGroupB.size() && i < bfmGroupA.size(); ++i) {
        BackgroundRandomOffBike* b = bfmGroupB[i];
        BackgroundRandomOffBike* a = bfmGroupA[i];
        if (showB) {
            if (b != nullptr) b->Show();
            if (a != nullptr) a->Hide();
        } else {
            if (b != nullptr) b->Hide();
            if (a != nullptr) a->Show();
        }
    }
}
