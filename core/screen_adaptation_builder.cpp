/*
 * Creates the OptimizationResolution object, sets its scale from the board and places anchor
 * objects read from a JSON resource under it. Build returns that object on each path. When the
 * text is absent, does not parse or has no anchors object, it logs and returns early with the
 * three anchor fields untouched. A single bad anchor costs only itself: MakeAnchor gives null for
 * it and the others are still made.
 */
#include "core/screen_adaptation_builder.h"

#include <optional>
#include <string>

#include "core/h_debug.h"
#include "core/optimization_resolution.h"
#include "core/scene_log.h"
#include "core/stored_text.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/world.h"

namespace {

constexpr const char* kClass = "ScreenAdaptationBuilder";

// A point [x, y] of finite numbers within the board's reach, or none.
std::optional<engine::Vec3> ReadPoint(const nlohmann::ordered_json& anchors, const char* name) {
    const auto it = anchors.find(name);
    if (it == anchors.end() || !it->is_array() || it->size() != 2) return std::nullopt;
    const auto& x = (*it)[0];
    const auto& y = (*it)[1];
    if (!x.is_number() || !y.is_number()) return std::nullopt;
    const double px = x.get<double>();
    const double py = y.get<double>();
    constexpr double kReach = 1000;
    // The range test is negated so that NaN, for which each comparison is false, is rejected too.
    // The bounds are excluded: 999.5 passes, 1000 does not.
    if (!(px > -kReach && px < kReach && py > -kReach && py < kReach)) return std::nullopt;
    return engine::Vec3{static_cast<float>(px), static_cast<float>(py), 0};
}

engine::GameObject* MakeAnchor(engine::World& world, engine::GameObject* parent,
                               const nlohmann::ordered_json& anchors, const char* name) {
    const auto point = ReadPoint(anchors, name);
    if (!point) {
        HDebug::Log(kClass, std::string("the anchor \"") + name + "\" is missing or not a point");
        return nullptr;
    }
    engine::GameObject* anchor = world.createObject(name, parent);
    // Set as a world position after parenting, so the numbers in the file are not relative to the
    // parent.
    anchor->setWorldPosition(*point);
    return anchor;
}

}  // namespace

OptimizationResolution* ScreenAdaptationBuilder::Build(engine::World& world,
                                                       float boardHalfHeight,
                                                       engine::GameObject* hudCanvas) {
    engine::GameObject* object = world.createObject("OptimizationResolution");
    auto* setup = object->addComponent<OptimizationResolution>();
    // A half height equal to kTableSizeOfBoard gives a factor of 1, and twice that height gives 2.
    setup->worldUnitsPerTableUnit = boardHalfHeight / OptimizationResolution::kTableSizeOfBoard;
    if (hudCanvas != nullptr) setup->layoutCanvas = hudCanvas->getComponent<engine::Canvas>();
    // The leaderboard page fills its anchors once it exists; until then they are skipped.
    setup->links.setLeaderboardAnchors = [&world](float, float) {
        // The world is captured by reference, so this link must not be called once the world is
        // gone.
        SceneLog::Once(world, "OptimizationResolution",
                       "no LeaderBoardHudManager in the scene for the leaderboard anchors");
    };

    const auto* resources = world.services().find<engine::Resources>();
    const std::optional<std::string> text =
        resources != nullptr ? resources->loadText(kAnchorsPath) : std::nullopt;
    if (!text) {
        HDebug::Log(kClass, std::string("no \"") + kAnchorsPath + "\": the widgets keep their places");
        return setup;
    }
    const auto json = StoredText::ParseJson(kAnchorsPath, *text, kClass);
    // The order matters: the optional is tested before it is dereferenced, and contains() runs
    // before the lookup because indexing a const object needs the key to exist.
    if (!json || !json->is_object() || !json->contains("anchors") ||
        !(*json)["anchors"].is_object()) {
        HDebug::Log(kClass, std::string("\"") + kAnchorsPath + "\" has no anchors object");
        return setup;
    }
    const auto& anchors = (*json)["anchors"];
    setup->SliderPos = MakeAnchor(world, object, anchors, "SliderPos");
    setup->currencyPos = MakeAnchor(world, object, anchors, "currencyPos");
    setup->CoinPos = MakeAnchor(world, object, anchors, "CoinPos");
    return setup;
}
