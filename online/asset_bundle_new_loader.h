#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/behaviour.h"

// The loader of the event content. It survives scene loads and holds what the event scene's
// repositories and lot read: the tables by lower-cased resource path and the event cars' templates.
// Until the content download exists the maps stay empty and the main game's tables are used.
class AssetBundleNewLoader : public engine::Behaviour {
  public:
    static inline AssetBundleNewLoader* ins = nullptr;

    // Lower-cased resource path -> text of an event data table.
    std::map<std::string, std::string> Repositories;
    // Template paths of the event cars, one per car row in row order: racing and parked views.
    std::vector<std::string> TopDown;
    std::vector<std::string> Isometric;

    void Awake() override;
    void OnDestroy() override;
};
