/*
 * Tests the country table and its flag pictures: reading rows, finding them by position or by
 * name, and choosing a picture. Spawning the component loads the table and the picture list from
 * text resources, so the texts must be set first. Rows and pictures are then reached through
 * statics, while the map from name to picture index belongs to the instance. The fallback rules
 * are a large part of what is checked, since each kind of lookup handles an unknown name in its
 * own way.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/country_repository.h"
#include "core/game_manager.h"
#include "engine/log.h"
#include "tests/support/test_world.h"

namespace {

// 114 flag pictures "flag0" ... "flag113"; picture 112 is "unknown".
std::string flagAtlas(int pictures = 114) {
    nlohmann::json names = nlohmann::json::array();
    for (int i = 0; i < pictures; ++i)
        names.push_back(i == 112 ? "unknown" : "flag" + std::to_string(i));
    return names.dump();
}

// Brazil appears twice to test duplicates, and the last two rows have indexes with no picture: 500
// is past the end and -2 is below zero.
constexpr const char* kCountries = R"([
  {"countryName": "Brazil", "countryIndex": 30},
  {"countryName": "Åland Islands", "countryIndex": 1},
  {"countryName": "Chile", "countryIndex": 44},
  {"countryName": "Brazil", "countryIndex": 31},
  {"countryName": "Wide", "countryIndex": 500},
  {"countryName": "Negative", "countryIndex": -2}
])";

class CountryRepositoryTest : public testing::Test {
  protected:
    void SetUp() override {
        GameManager::enumRaceType = ENUM_raceType::central;
        // The flag pictures stay loaded for the run; each test starts without them.
        CountryRepository::sprites.clear();
        tw.resources->putText("Sprite/Atlas-5", flagAtlas());
    }

    // The table text is written before the spawn because the component reads it as it starts.
    CountryRepository* spawnWith(const std::string& table) {
        tw.resources->putText("Jsons/REPO_countries", table);
        return tw.spawn<CountryRepository>("Countries", nullptr);
    }

    TestWorld tw;
};

// The map keeps index 30 from the first Brazil row and not 31 from the later one. The row list
// still holds all six rows, so row numbers match positions in the text.
TEST_F(CountryRepositoryTest, ASecondRowWithATakenNameKeepsTheFirstAndTheLoadGoesOn) {
    CountryRepository* repo = spawnWith(kCountries);
    EXPECT_TRUE(engine::Log::contains("names \"Brazil\" twice; keeping its first row"));
    EXPECT_EQ(repo->countryDic.at("Brazil"), 30);
    // Rows after the duplicate are mapped and the pictures loaded.
    EXPECT_EQ(repo->countryDic.at("Negative"), -2);
    EXPECT_EQ(CountryRepository::sprites.size(), 114u);
    EXPECT_EQ(CountryRepository::countries.size(), 6u);
}

// Row numbers count from 1. Numbers below 1 or above 6 give the first row instead of the nearest
// one.
TEST_F(CountryRepositoryTest, LookupsByNumberAndByNameFallBackToTheFirstRow) {
    spawnWith(kCountries);
    const std::pair<int, std::string> byNumber[] = {{1, "Brazil"},   {2, "Åland Islands"},
                                                    {6, "Negative"}, {0, "Brazil"},
                                                    {-4, "Brazil"},  {7, "Brazil"}};
    for (const auto& [number, name] : byNumber)
        EXPECT_EQ(CountryRepository::GetCountryByIndex(number).countryName, name) << number;

    // A name that no row has gives the first row (Brazil, 30).
    const std::pair<const char*, int> byName[] = {
        {"Chile", 44},         {"CHILE", 44},        {"chile", 44},
        {"BRAZIL", 30},        {"ÅLAND ISLANDS", 1}, {"åland islands", 1},
        {"Aland Islands", 30}, {"Chil", 30},         {"", 30}};
    for (const auto& [name, index] : byName)
        EXPECT_EQ(CountryRepository::GetCountryIndexByName(name).countryIndex, index) << name;
    // The row number of a name: the first row that has it, 0 for none (no fallback row).
    const std::pair<const char*, int> rows[] = {
        {"CHILE", 3}, {"brazil", 1}, {"åland islands", 2}, {"Chil", 0}, {"", 0}};
    for (const auto& [name, row] : rows)
        EXPECT_EQ(CountryRepository::GetRowNumberByName(name), row) << name;
}

// The name leads to an index and the index to a picture. If either step fails, picture 112 is
// used, so both an unknown name and index 500 give unknown.
TEST_F(CountryRepositoryTest, FlagsAreLookedUpByExactNameAndBoundsChecked) {
    CountryRepository* repo = spawnWith(kCountries);
    const std::pair<const char*, const char*> cases[] = {
        {"Chile", "flag44"},
        {"Brazil", "flag30"},
        // The map holds the exact name only.
        {"CHILE", "unknown"},
        {"Atlantis", "unknown"},
        // Indexes without a picture.
        {"Wide", "unknown"},
        {"Negative", "unknown"},
    };
    for (const auto& [name, picture] : cases)
        EXPECT_EQ(repo->GetCountrySprite(name), picture) << name;

    // Fewer than 113 pictures: no fallback picture either.
    CountryRepository::sprites.clear();
    tw.resources->putText("Sprite/Atlas-5", flagAtlas(50));
    repo->LoadTable();
    EXPECT_EQ(repo->GetCountrySprite("Chile"), "flag44");
    EXPECT_EQ(repo->GetCountrySprite("Atlantis"), "");
}

// Without rows there is no first row to fall back on, so both lookups return a row with index -1.
TEST_F(CountryRepositoryTest, AnEmptyTableGivesAnEmptyRowAndTheShippedOneLoads) {
    CountryRepository* empty = spawnWith("[]");
    EXPECT_EQ(CountryRepository::GetCountryByIndex(1).countryIndex, -1);
    EXPECT_EQ(CountryRepository::GetCountryIndexByName("Chile").countryIndex, -1);
    // The frame step lets the destruction take effect before the next component is spawned, so
    // that one can become the current instance.
    tw.world.destroy(&empty->gameObject());
    tw.stepFrames(1);

    // Taking away the test's own texts lets the shipped table and picture list be read, and the
    // clear removes the pictures already held in the static.
    tw.resources->removeText("Jsons/REPO_countries");
    tw.resources->removeText("Sprite/Atlas-5");
    CountryRepository::sprites.clear();
    auto* shipped = tw.spawn<CountryRepository>("Shipped", nullptr);
    ASSERT_EQ(CountryRepository::ins, shipped);
    EXPECT_EQ(CountryRepository::GetCountryIndexByName("türkiye").countryName, "Türkiye");
    EXPECT_EQ(shipped->GetCountrySprite("Japan"), "Flags/jp");
    EXPECT_EQ(shipped->GetCountrySprite("Atlantis"), "Flags/unknown");
}

}  // namespace
