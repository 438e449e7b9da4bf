#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_helper.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

// Where the data tables come from: the shipped resources (engine::Resources, "Jsons/REPO_cars"
// reads data/Jsons/REPO_cars.json) or, in the event game, the downloaded event content.
class TableLoader {
  public:
    // The table text at `path`. From the event content (AssetBundleNewLoader::Repositories, by
    // lower-cased path) when asked and the content has been loaded; while it is empty, and for
    // a path the loaded content lacks (logged), the shipped table is read instead. Empty, with an
    // error logged under `reader` naming the path, when no text is found.
    static std::optional<std::string> loadText(engine::World& world, const std::string& path,
                                               bool fromEventContent, std::string_view reader);

    // The rows of the table at `path`, read by JsonHelper::parseTable. A missing or unreadable
    // table is logged under `reader` with its path and gives no rows; so does an empty one.
    template <class T>
    static std::vector<T> load(engine::World& world, const std::string& path, bool fromEventContent,
                               std::string_view reader) {
        const auto text = loadText(world, path, fromEventContent, reader);
        if (!text) return {};
        std::string error;
        auto rows = JsonHelper::parseTable<T>(*text, &error);
        if (!rows) {
            engine::Log::write(reader, "table \"" + path + "\" is unreadable: " + error);
            return {};
        }
        if (rows->empty()) engine::Log::write(reader, "table \"" + path + "\" has no rows");
        return std::move(*rows);
    }

    static std::string lowerCased(std::string_view path);

    // Whether a table comes from the event content. The car, car-order, level and speed-chest
    // tables: in the event game, unless the development switch EventGameTest keeps the shipped
    // ones.
    static bool SceneTablesFromEventContent();
    // The quest, country, tour and upgrade-step tables: when the CarRepository on their own
    // object (the running scene without one) is of the event game.
    static bool ObjectTablesFromEventContent(const engine::GameObject& object);
};
