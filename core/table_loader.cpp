/*
 * Picks a table's text from two sources: the event content when the caller asks for it and it
 * holds the path, else the shipped resources. Two methods work out from the race type what a
 * caller should ask for, and loadText acts on it. Asking for event content is a preference, since
 * loadText falls back by itself.
 */
#include "core/table_loader.h"

#include <cctype>

#include "core/car_repository.h"
#include "core/development_manager.h"
#include "core/game_manager.h"
#include "engine/resources.h"
#include "online/asset_bundle_new_loader.h"

std::string TableLoader::lowerCased(std::string_view path) {
    std::string lower(path);
    // std::tolower needs a value in the range of unsigned char; a negative char would be undefined
    // behaviour.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::optional<std::string> TableLoader::loadText(engine::World& world, const std::string& path,
                                                 bool fromEventContent, std::string_view reader) {
    const auto* content = AssetBundleNewLoader::ins;
    // Content that does not exist or is still empty is passed over without a log line.
    if (fromEventContent && content != nullptr && !content->Repositories.empty()) {
        auto it = content->Repositories.find(lowerCased(path));
        if (it != content->Repositories.end()) return it->second;
        engine::Log::write(reader, "table \"" + lowerCased(path) +
                                       "\" is not in the event content; reading the shipped one");
    }
    const auto* resources = world.services().find<engine::Resources>();
    if (resources == nullptr) {
        engine::Log::write(reader, "table \"" + path + "\" is missing: no resources installed");
        return std::nullopt;
    }
    auto text = resources->loadText(path);
    if (!text) engine::Log::write(reader, "table \"" + path + "\" is missing");
    return text;
}

bool TableLoader::SceneTablesFromEventContent() {
    const bool eventTest =
        DevelopmentManager::ins != nullptr && DevelopmentManager::ins->EventGameTest;
    return GameManager::enumRaceType != ENUM_raceType::central && !eventTest;
}

bool TableLoader::ObjectTablesFromEventContent(const engine::GameObject& object) {
    const auto* cars = object.getComponent<CarRepository>();
    // The object's own repository decides before the global race type, and EventGameTest has no
    // say here, unlike in SceneTablesFromEventContent.
    const ENUM_raceType type = cars != nullptr ? cars->gameType : GameManager::enumRaceType;
    return type != ENUM_raceType::central;
}
