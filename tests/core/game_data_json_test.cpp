// The cloud-save record: its JSON form, the two conversions with the store, and the check of a
// downloaded record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_data_json.h"
#include "core/game_data_json_handler.h"
#include "core/uplayer_prefs.h"
#include "tests/support/prefs_scene.h"

namespace {

using K = ENUM_prefsKeys;

// The record of an empty store, written out by hand in the record's order (which leaves the key
// order after LastDailyTime).
const char* const kEmptyRecord =
    R"({"currentLevelIndex":-1,"lastXpBar":"-1","coinQuantity":"-1","totalCoinQuantity":"-1",)"
    R"("DiamondQuantity":"-1","GoldQuantity":"-1","CarInTheRaceIndexes":"-1",)"
    R"("UndraggableCarsInParkingLotIndex":"-1","CarsInTheParkingLot":"-1",)"
    R"("CarLatestCosts":"-1","carBeingBaughtQuantity":"-1","LatestCoinEstimation":"-1",)"
    R"("userName":"-1","ExchangeDeclinePercentage":-1,"AllCarsOffRate":-1,)"
    R"("AllCarsSpeedRate":-1,"EarningIncrease":-1,"OfflineEarningIncrease":-1,)"
    R"("carDiscountLastIndex":-1,"offlineEarningBoosterCurrentLevel":-1,)"
    R"("AllPlanesSpeedBoosterCurrentLevel":-1,"ExchangeRateBoosterCurrentLevel":-1,)"
    R"("BonusBoxInQueue":"-1","RandomBoxInQueue":-1,"LastFreeCar":-1,"ExchangeRate":-1,)"
    R"("isFirstTime":-1,"carCount":"-1","QuestsStatus":"-1","DailyQuestStatus":"-1",)"
    R"("CurrentGloryQuest":"-1","Drovalen":-1,"WatchAds":-1,"LastDailyTime":-1,)"
    R"("SignMemberShip":-1,"LastChargeChance":"-1","LastTime":-1,"DeviceInfoRegistered":-1,)"
    R"("CurrentTutorialState":-1,"ProfileId":-1,"RateFlag":-1})";

// A store as a played game leaves it: every member set, lists and maps as their JSON texts.
void FillPlayedGame() {
    // Values are made from the key's number, for example 107 or "text 7" for number 7, so that two
    // members swapped on the way would show up as a difference.
    for (const auto& p : GameDataJson::Properties()) {
        const int value = static_cast<int>(p.key);
        if (p.kind == GameDataJson::Kind::Int)
            UplayerPrefs::SetInt(p.key, 100 + value);
        else
            UplayerPrefs::SetString(p.key, "text " + std::to_string(value));
    }
    // The quotes inside this text must be escaped in the record and restored on reading, which the
    // plain texts above would not test.
    UplayerPrefs::SetString(K::CarsInTheParkingLot, R"({"0":3,"4":7})");
    // Fifteen digits do not fit a 32-bit int, so this balance survives only if it is carried as
    // text.
    UplayerPrefs::SetString(K::coinQuantity, "123456789012345");
}

class GameDataJsonTest : public PrefsSceneTest {};

TEST_F(GameDataJsonTest, ANewInstallationGivesTheAbsentValuesInTheRecordsOrder) {
    // The comparison is on the whole text, so the order of the members and the spacing count as
    // well as the values.
    EXPECT_EQ(GameDataJsonHandler::JsonToString(), kEmptyRecord);
}

TEST_F(GameDataJsonTest, TextMembersStayTextsAndIntMembersAreNumbers) {
    // Just three keys are stored, yet the size check at the end expects the full record: absent
    // keys are written with their -1 values and not left out.
    UplayerPrefs::SetString(K::coinQuantity, "1500");
    UplayerPrefs::SetInt(K::currentLevelIndex, 7);
    // A text under an int member's key is read as the int it parses to: 0.
    UplayerPrefs::SetString(K::RateFlag, "yes");
    const auto json = nlohmann::json::parse(GameDataJsonHandler::JsonToString());
    EXPECT_EQ(json["coinQuantity"], "1500");
    EXPECT_EQ(json["currentLevelIndex"], 7);
    EXPECT_EQ(json["RateFlag"], 0);
    EXPECT_EQ(json.size(), GameDataJson::kCount);
}

// Written and read back, a record is the same; and a member that is absent in the record makes
// its key absent here, though the local game held a value under it.
TEST_F(GameDataJsonTest, SaveDataToPrefsThenJsonToStringGivesTheRecordBack) {
    FillPlayedGame();
    const std::string played = GameDataJsonHandler::JsonToString();
    auto record = GameDataJson::FromJson(played);
    ASSERT_TRUE(record);
    // With the store emptied, whatever the second JsonToString writes can come only from the
    // record.
    UplayerPrefs::DeleteAll();
    GameDataJsonHandler::SaveDataToPrefs(*record);
    EXPECT_EQ(GameDataJsonHandler::JsonToString(), played);

    // A member holding "-1" or -1 stands for an absent key. SaveDataToPrefs removes such keys, so
    // a value from the local game does not stay behind under them.
    record->SetText(K::BonusBoxInQueue, "-1");
    record->SetInt(K::LastFreeCar, -1);
    GameDataJsonHandler::SaveDataToPrefs(*record);
    EXPECT_FALSE(UplayerPrefs::HasKey(K::BonusBoxInQueue));
    EXPECT_FALSE(UplayerPrefs::HasKey(K::LastFreeCar));
    // Reading a removed key gives "-1" again, which is why the store and the changed record still
    // produce the same JSON.
    EXPECT_EQ(UplayerPrefs::GetString(K::BonusBoxInQueue), "-1");
    EXPECT_EQ(GameDataJsonHandler::JsonToString(), record->ToJson());
}

// Keys past the record (the token and the rest) neither travel nor come back.
TEST_F(GameDataJsonTest, OnlyTheFirst41KeysTravel) {
    // Both keys hold values here, and the record must still equal that of an empty store.
    UplayerPrefs::SetString(K::Token, "secret-token");
    UplayerPrefs::SetInt(K::RestoredData, 1);
    EXPECT_EQ(GameDataJsonHandler::JsonToString(), kEmptyRecord);

    // The extra members do not make FromJson refuse the record. Saving it then has to leave the
    // local token and the 1 under RestoredData untouched.
    nlohmann::ordered_json sent = nlohmann::ordered_json::parse(kEmptyRecord);
    sent["Token"] = "someone else's";
    sent["RestoredData"] = 0;
    auto record = GameDataJson::FromJson(sent.dump());
    ASSERT_TRUE(record);
    GameDataJsonHandler::SaveDataToPrefs(*record);
    EXPECT_EQ(UplayerPrefs::GetString(K::Token), "secret-token");
    EXPECT_EQ(UplayerPrefs::GetInt(K::RestoredData), 1);
}

TEST_F(GameDataJsonTest, ADownloadedRecordIsCheckedWhole) {
    // Each helper starts from the valid empty record and changes one thing, so a refusal can be
    // put down to that change alone.
    const auto with = [](const char* member, const nlohmann::ordered_json& value) {
        nlohmann::ordered_json record = nlohmann::ordered_json::parse(kEmptyRecord);
        record[member] = value;
        return record.dump();
    };
    const auto without = [](const char* member) {
        nlohmann::ordered_json record = nlohmann::ordered_json::parse(kEmptyRecord);
        record.erase(member);
        return record.dump();
    };
    const auto reversedWithExtra = [] {
        // An ordered_json keeps the order of insertion, so the unknown member comes first and the
        // known ones follow from last to first. The plain json type would sort them by name and
        // undo the reversal.
        const auto empty = nlohmann::ordered_json::parse(kEmptyRecord);
        nlohmann::ordered_json record = {{"unknownMember", 1}};
        std::vector<std::pair<std::string, nlohmann::ordered_json>> members;
        for (const auto& item : empty.items()) members.emplace_back(item.key(), item.value());
        for (auto it = members.rbegin(); it != members.rend(); ++it) record[it->first] = it->second;
        return record.dump();
    };
    struct Case {
        const char* what;
        std::string text;
        bool good;
    };
    // The int cases sit on the edges of 32 bits: 2147483647 and -2147483648 pass, while
    // 4294967296, which would become 0 if cut to 32 bits, is refused. 1.5 is refused and not
    // rounded. The 40 nested lists are well-formed JSON, so their refusal is not a syntax error.
    const std::vector<Case> cases = {
        {"the empty store's record", kEmptyRecord, true},
        {"members in another order, one unknown", reversedWithExtra(), true},
        {"a member missing", without("CarsInTheParkingLot"), false},
        {"the last member missing", without("RateFlag"), false},
        {"an int as text", with("currentLevelIndex", "7"), false},
        {"a text as number", with("coinQuantity", 1500), false},
        {"a text as null", with("userName", nullptr), false},
        {"an int past 32 bits", with("LastTime", 4294967296LL), false},
        {"the largest 32-bit int", with("LastTime", 2147483647), true},
        {"the smallest 32-bit int", with("LastTime", -2147483648LL), true},
        {"an int with a fraction", with("LastTime", 1.5), false},
        {"an int as a list", with("ProfileId", nlohmann::ordered_json::array({1})), false},
        {"not JSON", "{\"currentLevelIndex\":7,", false},
        {"a list, not an object", "[1,2,3]", false},
        {"empty", "", false},
        {"nested past the bound", std::string(40, '[') + std::string(40, ']'), false},
    };
    for (const Case& c : cases) {
        // The reason is optional for the caller, but a refusal must fill it in. It is declared
        // inside the loop so that a text from an earlier case cannot satisfy the check.
        std::string why;
        const auto record = GameDataJson::FromJson(c.text, &why);
        EXPECT_EQ(record.has_value(), c.good) << c.what << ": " << why;
        if (!c.good) EXPECT_FALSE(why.empty()) << c.what;
    }
}

}  // namespace
