#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/struct_counrty.h"
#include "engine/behaviour.h"

// The country list of the player profile and the flag pictures. The list is parsed at each
// creation; the flag pictures (sprite names, in the order of `countryIndex`) are read once per
// run from the sprite list "Sprite/Atlas-5", a JSON array of sprite names.
class CountryRepository : public engine::Behaviour {
  public:
    static inline CountryRepository* ins = nullptr;

    static constexpr const char* kFlagAtlasPath = "Sprite/Atlas-5";
    // The picture for a country name that is not in the table.
    static constexpr int kUnknownFlag = 112;

    static inline std::vector<STRUCT_Counrty> countries;
    static inline std::vector<std::string> sprites;

    // Country name -> countryIndex; each name once, the first row with it.
    std::map<std::string, int, std::less<>> countryDic;
    std::string counrtyAssetsUrl = "Jsons/REPO_countries";

    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "CountryRepository"; }

    // Reads the table; a second row with a name already taken keeps the first and is logged.
    void LoadTable();

    // Country number `number` (from 1); a number below 1 or past the list gives the first row,
    // and an empty list a row with countryIndex -1.
    static STRUCT_Counrty GetCountryByIndex(int number);
    // The first row whose name equals `name` ignoring case (ASCII and the accented Latin
    // letters); none gives the first row.
    static STRUCT_Counrty GetCountryIndexByName(std::string_view name);
    // The number (from 1) of the first row whose name equals `name` ignoring case, as
    // GetCountryIndexByName compares; 0 when no row has it.
    static int GetRowNumberByName(std::string_view name);
    // The flag of the row that `countryDic` holds for exactly this name. A name not in the map,
    // or an index without a picture, gives picture 112 when there is one, else "".
    std::string GetCountrySprite(std::string_view name) const;

    // Compares two names ignoring case as GetCountryIndexByName does.
    static bool SameNameIgnoringCase(std::string_view a, std::string_view b);
};
