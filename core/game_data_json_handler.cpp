/*
 * Moves player state between the preference store and the cloud-save record in both directions.
 * Both directions walk the same key loop, which hands each key and its kind to a visitor, so
 * reading and writing cannot disagree on a member's type. A downloaded text is parsed in full
 * before the first write, and the scene reload comes last so that the managers load from the
 * finished store.
 */
#include "core/game_data_json_handler.h"

#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/restore_game_data_manager.h"
#include "core/stored_text.h"
#include "core/uplayer_prefs.h"
#include "hud/game_hud_controller.h"
#include "hud/hud_evenet_handler.h"

namespace {

constexpr const char* kClass = "GameDataJsonHandler";

// Keys 0 to 40 in key order: the order in which a restore writes them.
template <class Visit>
void ForEachKey(Visit visit) {
    for (int value = 0; value < static_cast<int>(GameDataJson::kCount); ++value) {
        const auto key = static_cast<ENUM_prefsKeys>(value);
        // The dereference relies on every key value below kCount having a kind; a gap in that
        // range would leave an empty optional here.
        visit(key, *GameDataJson::KindOf(key));
    }
}

}  // namespace

GameDataJson GameDataJsonHandler::FromPrefs() {
    GameDataJson record;
    ForEachKey([&record](ENUM_prefsKeys key, GameDataJson::Kind kind) {
        if (kind == GameDataJson::Kind::Int)
            record.SetInt(key, UplayerPrefs::GetInt(key));
        else
            record.SetText(key, UplayerPrefs::GetString(key));
    });
    return record;
}

std::string GameDataJsonHandler::JsonToString() {
    return FromPrefs().ToJson();
}

// Kept apart from the restart so that TakeDownloadedRecord can set the restored flag between the
// two.
void GameDataJsonHandler::WriteToPrefs(const GameDataJson& record) {
    ForEachKey([&record](ENUM_prefsKeys key, GameDataJson::Kind kind) {
        if (kind == GameDataJson::Kind::Int) {
            const int value = record.GetInt(key);
            // Only the absent marker deletes: a member of 0 is stored as 0, while -1 removes the
            // key.
            if (value == UplayerPrefs::kAbsentInt)
                UplayerPrefs::DeleteByKey(key);
            else
                UplayerPrefs::SetInt(key, value);
        } else {
            const std::string& text = record.GetText(key);
            if (text == UplayerPrefs::kAbsentText)
                UplayerPrefs::DeleteByKey(key);
            else
                UplayerPrefs::SetString(key, text);
        }
    });
}

void GameDataJsonHandler::SaveDataToPrefs(const GameDataJson& record) {
    WriteToPrefs(record);
    Restart();
}

void GameDataJsonHandler::Restart() {
    // Without a GameManager the written store stays as it is and only the reload is left out.
    if (GameManager::ins != nullptr)
        GameManager::ins->RestartGame();
    else
        HDebug::Log(kClass, "GameManager::RestartGame: no GameManager in the scene");
}

bool GameDataJsonHandler::TakeDownloadedRecord(std::string_view recordText) {
    std::string why;
    const std::optional<GameDataJson> record = GameDataJson::FromJson(recordText, &why);
    if (!record) {
        HDebug::Log(kClass, "the downloaded record (" + StoredText::Preview(recordText) +
                                ") is refused: " + why + "; the store and the server copy stay");
        if (GameHudController::ins != nullptr)
            GameHudController::ins->ShowMsg(kRestoreFailed, GameHudController::kMessageSeconds);
        // No scene reload follows a refusal, so the loading page has to be closed here.
        if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->CloseLoadingPage();
        return false;
    }
    WriteToPrefs(*record);
    // Only now: the upload it starts reads the store, which holds the restored record.
    if (RestoreGameDataManager::ins != nullptr)
        RestoreGameDataManager::ins->RestoredDataFlag();
    else
        HDebug::Log(kClass,
                    "RestoreGameDataManager::RestoredDataFlag: no RestoreGameDataManager in the "
                    "scene");
    Restart();
    return true;
}
