/*
 * Builds the glory tab: a repository object for the badge images, a counter line and a grid of
 * numbered badges. The images enter the repository from the highest step down, and GloryHudManager
 * relies on that order when it colours the first ones by index.
 */
#include "hud/glory_tab_builder.h"

#include <string>

#include "core/glory_collected_repositories.h"
#include "core/glory_steps.h"
#include "engine/game_object.h"
#include "engine/grid_layout_group.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "engine/world.h"
#include "hud/glory_hud_manager.h"
#include "hud/ui_builder.h"

namespace {

constexpr engine::Color kBadgeColour{0.98f, 0.72f, 0.20f, 1};
constexpr engine::Color kHeading{1.00f, 0.82f, 0.25f, 1};

}  // namespace

engine::GameObject* GloryTabBuilder::Build(engine::World& world, engine::GameObject* parent) {
    // Held until the counter text and the badge list are filled, because the tab reads both as
    // soon as it is enabled.
    world.holdWake();
    UiBuilder ui(world);
    auto* repository =
        world.createObject(kRepository)->addComponent<GloryCollectedRepositories>();
    engine::GameObject* tab = ui.element(kTab, parent, {440, 300}, {0.5f, 0.5f}, {0, -20});
    auto* glory = tab->addComponent<GloryHudManager>();
    glory->collectedText =
        UiBuilder::text(ui.element("Collected", tab, {400, 40}, {0.5f, 1}, {0, -20}),
                        "Collected: 0/10", 26, kHeading);
    engine::GameObject* grid = ui.element("Badges", tab, {400, 200}, {0.5f, 0}, {0, 110});
    auto* layout = grid->addComponent<engine::GridLayoutGroup>();
    layout->cellSize = {64, 64};
    layout->spacing = {16, 16};
    // Badge k belongs to the k-th step from the top: 5000, 1000, ... 1.
    for (int k = 0; k < GlorySteps::kBadges; ++k) {
        // For k = 0 this takes entry 10, the step 5000, and for k = 9 entry 1, the step 1. Entry 0
        // is never reached, so it gets no badge.
        const auto step = GlorySteps::kAscending[static_cast<std::size_t>(GlorySteps::kBadges - k)];
        const std::string name = "Badge_" + std::to_string(static_cast<int>(step));
        engine::GameObject* badge = world.createObject(name, grid);
        badge->addComponent<engine::RectTransform>();
        auto* image = UiBuilder::image(badge, kBadgeColour);
        // The object name is part of the picture's path, as in Glory/Badge_5000, so renaming the
        // badges changes the sprites they ask for.
        image->sprite = "Glory/" + name;
        image->raycastTarget = false;
        UiBuilder::text(badge, std::to_string(static_cast<int>(step)), 16, UiBuilder::kWhite);
        repository->gloryImage.push_back(image->handleAs<engine::Image>());
    }
    world.releaseWake();
    return tab;
}
