#pragma once

#include <string>
#include <string_view>

#include "core/game_data_json.h"

// The two conversions between the preference store and the cloud-save record, and the one entry
// through which a downloaded record reaches the store.
class GameDataJsonHandler {
  public:
    // The message of a downloaded record that cannot be taken.
    static constexpr const char* kRestoreFailed = "Check your connection!";

    // The record of the store at this moment: each text member the stored text, each int member
    // the stored int (-1 and "-1" for absent keys).
    static GameDataJson FromPrefs();
    // FromPrefs as compact JSON: the text the upload sends.
    static std::string JsonToString();
    // Writes the record into the store key by key in key order (keys 0 to 40), then restarts the
    // game, which loads everything again. A member that holds -1 or "-1" removes its key, so the
    // restored game reads it as absent, as the record does, and no local value survives under it.
    static void SaveDataToPrefs(const GameDataJson& record);

    // The only way a record from outside (the server copy of a restore, an account switch) is
    // taken. The whole text is checked first (GameDataJson::FromJson). A good record is written
    // key by key, then the installation is tied to the server copy (RestoreGameDataManager::
    // RestoredDataFlag, whose upload therefore carries the restored record), then the game
    // restarts; true. A bad one writes nothing and uploads nothing, so the server copy stays as it
    // was; the player sees "Check your connection!" for 2 s and the loading page closes; false.
    static bool TakeDownloadedRecord(std::string_view recordText);

  private:
    static void WriteToPrefs(const GameDataJson& record);
    static void Restart();
};
