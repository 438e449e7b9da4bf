#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/enum_prefs_keys.h"

// The cloud-save record: the first 41 persisted keys (ENUM_prefsKeys 0 to 40) as one JSON object.
// Each member is named after its key and is an int or a text; the JSON form lists them in the
// record's own order, which follows the key order up to LastDailyTime and differs after it. Readers
// match members by name, so only a writer sees the order.
class GameDataJson {
  public:
    enum class Kind { Int, Text };
    struct Property {
        ENUM_prefsKeys key;
        Kind kind;
    };
    static constexpr std::size_t kCount = 41;

    // The 41 properties in the record's order.
    static const std::array<Property, kCount>& Properties();
    // The kind of a key's property; none for a key outside the record (Token and later).
    static std::optional<Kind> KindOf(ENUM_prefsKeys key);

    // Every int -1 and every text "-1": the record of a store that holds nothing.
    GameDataJson();

    int GetInt(ENUM_prefsKeys key) const;
    const std::string& GetText(ENUM_prefsKeys key) const;
    // Setting a member of the other kind, or a key outside the record, throws: a writer that
    // confuses the two would send a record no reader accepts.
    void SetInt(ENUM_prefsKeys key, int value);
    void SetText(ENUM_prefsKeys key, std::string value);

    // Compact JSON, members in the record's order: ints as JSON numbers, texts as JSON strings.
    std::string ToJson() const;

    // A downloaded record, checked whole before anything of it is used: a JSON object (read with
    // the stored-text bounds) holding all 41 members, each int member a JSON integer within 32
    // bits, each text member a JSON string. Members beyond the 41 are ignored. None, with the
    // reason in `why`, for anything else.
    static std::optional<GameDataJson> FromJson(std::string_view text, std::string* why = nullptr);

  private:
    // The values by key value (keys 0 to 40 are exactly the record's members); a key outside
    // the record, or of the other kind, throws.
    static std::size_t Slot(ENUM_prefsKeys key, Kind kind);

    std::array<int, kCount> ints_{};
    std::array<std::string, kCount> texts_;
};
