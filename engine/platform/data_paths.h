#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its files on this machine. Environment variables are read at each call, so a
// test that changes them sees the new folders at once.
class DataPaths {
  public:
    // The player's own files (saved game, analytics log, downloaded content):
    // $XDG_DATA_HOME/drovalen, else ~/.local/share/drovalen. Created when missing; when it cannot
    // be created the reason is logged and the path is still returned, so the first write names it.
    static std::filesystem::path userData();

    // The player's settings override: $XDG_CONFIG_HOME/drovalen, else ~/.config/drovalen. Only read
    // by the game, so it is not created.
    static std::filesystem::path userConfig();

    // Scratch files of one run: ($TMPDIR, else /tmp)/drovalen. Created when missing.
    static std::filesystem::path temporary();

    // The tables and texts that ship with the game: $DROVALEN_DATA, else the folder the build was
    // made from.
    static std::filesystem::path shippedData();

    // The shipped default settings: settings.json in $DROVALEN_CONFIG, else in the build's config
    // folder. $DROVALEN_CONFIG may also name the file itself (a path ending in ".json").
    static std::filesystem::path defaultSettingsFile();
};

}  // namespace engine
