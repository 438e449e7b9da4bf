/*
 * Loads the country table and the flag picture names, and answers lookups by number or name. Awake
 * claims the singleton and runs LoadTable, which fills the static row list, then this instance's
 * name map, then the static picture list if it is still empty. Row lookups scan the list ignoring
 * case, whereas GetCountrySprite needs the exact name, because it goes through the map to the
 * index of a picture.
 */
#include "core/country_repository.h"

#include <nlohmann/json.hpp>

#include "core/table_loader.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/singleton.h"

namespace {

constexpr const char* kClass = "CountryRepository";

// Lower case of one character at `i`, returning how many bytes it took: ASCII letters, and the
// two-byte forms of U+00C0 to U+00DE (not U+00D7), whose lower case is 0x20 further on.
std::size_t foldAt(std::string_view s, std::size_t i, unsigned char out[2]) {
    const auto c = static_cast<unsigned char>(s[i]);
    // A 0xC3 at the very end of the text has no second byte to read and is handled as a single
    // byte below.
    if (c == 0xC3 && i + 1 < s.size()) {
        auto next = static_cast<unsigned char>(s[i + 1]);
        // For example "É" is C3 89 and folds to C3 A9, "é". 0x97 is the multiplication sign, which
        // has no lower case.
        if (next >= 0x80 && next <= 0x9E && next != 0x97) next += 0x20;
        out[0] = c;
        out[1] = next;
        return 2;
    }
    out[0] = (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
    return 1;
}

// The flag pictures of the atlas, or none when the list is missing or is not a list of names.
std::vector<std::string> loadFlagPictures(engine::World& world) {
    const auto* resources = world.services().find<engine::Resources>();
    const auto text =
        resources ? resources->loadText(CountryRepository::kFlagAtlasPath) : std::nullopt;
    if (!text) {
        engine::Log::write(kClass, std::string("flag pictures \"") +
                                       CountryRepository::kFlagAtlasPath + "\" are missing");
        return {};
    }
    // With exceptions turned off, malformed JSON gives a value that is not an array, so it ends in
    // the same log entry as a wrong list.
    const auto list = nlohmann::json::parse(*text, nullptr, false);
    std::vector<std::string> names;
    if (list.is_array()) {
        for (const auto& name : list) {
            if (!name.is_string()) {
                // One wrong entry discards the whole list: pictures are found by position, and
                // skipping an entry would shift those after it.
                names.clear();
                break;
            }
            names.push_back(name.get<std::string>());
        }
    }
    if (names.empty())
        engine::Log::write(kClass, std::string("flag pictures \"") +
                                       CountryRepository::kFlagAtlasPath +
                                       "\" are not a list of sprite names");
    return names;
}

}  // namespace

void CountryRepository::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    LoadTable();
}

void CountryRepository::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void CountryRepository::LoadTable() {
    countries = TableLoader::load<STRUCT_Counrty>(
        world(), counrtyAssetsUrl, TableLoader::ObjectTablesFromEventContent(gameObject()), kClass);
    countryDic.clear();
    for (const STRUCT_Counrty& row : countries) {
        // An existing entry is left as it is by emplace, which is how the first row wins; the
        // second row still stays in `countries`.
        const bool added = countryDic.emplace(row.countryName, row.countryIndex).second;
        if (!added)
            engine::Log::write(kClass, "the country table names \"" + row.countryName +
                                           "\" twice; keeping its first row");
    }
    // The list is static, so a later instance reuses it. After a failed load it is still empty and
    // the next LoadTable tries again.
    if (sprites.empty()) sprites = loadFlagPictures(world());
}

STRUCT_Counrty CountryRepository::GetCountryByIndex(int number) {
    if (countries.empty()) {
        engine::Log::write(kClass, "the country table is empty");
        return {"", -1};
    }
    if (number < 1 || number > static_cast<int>(countries.size())) return countries.front();
    return countries[number - 1];
}

bool CountryRepository::SameNameIgnoringCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        unsigned char fa[2] = {0, 0}, fb[2] = {0, 0};
        const std::size_t na = foldAt(a, i, fa);
        const std::size_t nb = foldAt(b, j, fb);
        // Different byte counts mean an ASCII letter met a two-byte one. For single bytes the
        // second slot is 0 on both sides and cannot differ.
        if (na != nb || fa[0] != fb[0] || fa[1] != fb[1]) return false;
        i += na;
        j += nb;
    }
    // Both names must be used up, or "Niger" would match "Nigeria".
    return i == a.size() && j == b.size();
}

STRUCT_Counrty CountryRepository::GetCountryIndexByName(std::string_view name) {
    for (const STRUCT_Counrty& row : countries)
        if (SameNameIgnoringCase(row.countryName, name)) return row;
    // The fallback also covers an empty table, where it logs and gives index -1.
    return GetCountryByIndex(1);
}

int CountryRepository::GetRowNumberByName(std::string_view name) {
    for (std::size_t k = 0; k < countries.size(); ++k)
        if (SameNameIgnoringCase(countries[k].countryName, name)) return static_cast<int>(k) + 1;
    // Row numbers start at 1, so 0 tells a caller that the name is unknown, which
    // GetCountryIndexByName does not.
    return 0;
}

std::string CountryRepository::GetCountrySprite(std::string_view name) const {
    auto it = countryDic.find(name);
    if (it != countryDic.end() && it->second >= 0 && it->second < static_cast<int>(sprites.size()))
        return sprites[it->second];
    // Only a known name with an index outside the picture list is logged; an unknown name goes to
    // the fallback silently.
    if (it != countryDic.end())
        engine::Log::write(kClass, "no flag picture " + std::to_string(it->second) + " for \"" +
                                       std::string(name) + "\"");
    if (kUnknownFlag < static_cast<int>(sprites.size())) return sprites[kUnknownFlag];
    return "";
}
