/*
 * Holds a saved game as typed values by preference key and converts it to and from a JSON object.
 * One table lists the record's keys with their kinds; it drives writing, reading and the kind
 * check that each getter and setter passes through Slot. Reading is all or nothing: a record comes
 * back only when each listed member is present with the right type.
 */
#include "core/game_data_json.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "core/stored_text.h"
#include "core/uplayer_prefs.h"

namespace {

using K = ENUM_prefsKeys;
using Kind = GameDataJson::Kind;

// The order here is the order of the members in the JSON. Too few entries for kCount would still
// compile and leave zero-valued ones at the end, so count and list change together. FromJson
// requires each entry, so a newly added key makes it refuse records written before.
constexpr std::array<GameDataJson::Property, GameDataJson::kCount> kProperties = {{
    {K::currentLevelIndex, Kind::Int},
    {K::lastXpBar, Kind::Text},
    {K::coinQuantity, Kind::Text},
    {K::totalCoinQuantity, Kind::Text},
    {K::DiamondQuantity, Kind::Text},
    {K::GoldQuantity, Kind::Text},
    {K::CarInTheRaceIndexes, Kind::Text},
    {K::UndraggableCarsInParkingLotIndex, Kind::Text},
    {K::CarsInTheParkingLot, Kind::Text},
    {K::CarLatestCosts, Kind::Text},
    {K::carBeingBaughtQuantity, Kind::Text},
    {K::LatestCoinEstimation, Kind::Text},
    {K::userName, Kind::Text},
    {K::ExchangeDeclinePercentage, Kind::Int},
    {K::AllCarsOffRate, Kind::Int},
    {K::AllCarsSpeedRate, Kind::Int},
    {K::EarningIncrease, Kind::Int},
    {K::OfflineEarningIncrease, Kind::Int},
    {K::carDiscountLastIndex, Kind::Int},
    {K::offlineEarningBoosterCurrentLevel, Kind::Int},
    {K::AllPlanesSpeedBoosterCurrentLevel, Kind::Int},
    {K::ExchangeRateBoosterCurrentLevel, Kind::Int},
    {K::BonusBoxInQueue, Kind::Text},
    {K::RandomBoxInQueue, Kind::Int},
    {K::LastFreeCar, Kind::Int},
    {K::ExchangeRate, Kind::Int},
    {K::isFirstTime, Kind::Int},
    {K::carCount, Kind::Text},
    {K::QuestsStatus, Kind::Text},
    {K::DailyQuestStatus, Kind::Text},
    {K::CurrentGloryQuest, Kind::Text},
    {K::Drovalen, Kind::Int},
    {K::WatchAds, Kind::Int},
    {K::LastDailyTime, Kind::Int},
    // From here the record's order leaves the key order.
    {K::SignMemberShip, Kind::Int},
    {K::LastChargeChance, Kind::Text},
    {K::LastTime, Kind::Int},
    {K::DeviceInfoRegistered, Kind::Int},
    {K::CurrentTutorialState, Kind::Int},
    {K::ProfileId, Kind::Int},
    {K::RateFlag, Kind::Int},
}};

bool IsInt32(const nlohmann::ordered_json& value) {
    // The unsigned test has to come first, because is_number_integer is also true for unsigned
    // numbers. Read as a signed 64-bit value, 18446744073709551615 would turn into -1 and pass as
    // in range.
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    }
    // Numbers with a fraction or exponent end up here, so 3.0 is refused although its value is
    // whole.
    return false;
}

}  // namespace

const std::array<GameDataJson::Property, GameDataJson::kCount>& GameDataJson::Properties() {
    return kProperties;
}

std::optional<GameDataJson::Kind> GameDataJson::KindOf(ENUM_prefsKeys key) {
    for (const Property& p : kProperties)
        if (p.key == key) return p.kind;
    return std::nullopt;
}

GameDataJson::GameDataJson() {
    // All slots start as absent, so a key that is never set is written with the same marker the
    // preference store uses for a missing one.
    ints_.fill(UplayerPrefs::kAbsentInt);
    texts_.fill(std::string(UplayerPrefs::kAbsentText));
}

std::size_t GameDataJson::Slot(ENUM_prefsKeys key, Kind kind) {
    // Asking for a key with the wrong kind, such as GetInt for coinQuantity, throws instead of
    // returning an absent value that could pass for real data.
    const std::optional<Kind> actual = KindOf(key);
    if (!actual || *actual != kind)
        throw std::invalid_argument("CUSTOM ERROR! " + std::string(PrefsKeyName(key)) + " is no " +
                                    (kind == Kind::Int ? "int" : "text") +
                                    " member of the saved-game record");
    // The index is the key's own number, not its position in the table, since the table leaves the
    // key order towards its end.
    return static_cast<std::size_t>(key);
}

int GameDataJson::GetInt(ENUM_prefsKeys key) const {
    return ints_[Slot(key, Kind::Int)];
}

// The reference points into this record: it must not outlive the record, and a later SetText on
// the same key changes what it shows.
const std::string& GameDataJson::GetText(ENUM_prefsKeys key) const {
    return texts_[Slot(key, Kind::Text)];
}

void GameDataJson::SetInt(ENUM_prefsKeys key, int value) {
    ints_[Slot(key, Kind::Int)] = value;
}

void GameDataJson::SetText(ENUM_prefsKeys key, std::string value) {
    texts_[Slot(key, Kind::Text)] = std::move(value);
}

std::string GameDataJson::ToJson() const {
    // ordered_json keeps insertion order, so the members come out in table order. Values never set
    // are written too, which gives FromJson the full set of members it insists on.
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    for (const Property& p : kProperties) {
        const std::string name(PrefsKeyName(p.key));
        if (p.kind == Kind::Int)
            record[name] = GetInt(p.key);
        else
            record[name] = GetText(p.key);
    }
    // Stored texts need not be valid UTF-8; they travel with the bad bytes replaced rather than
    // stopping the upload.
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<GameDataJson> GameDataJson::FromJson(std::string_view text, std::string* why) {
    const auto refuse = [why](std::string reason) -> std::optional<GameDataJson> {
        // The reason is written only on refusal; after a success `why` keeps whatever it held.
        if (why != nullptr) *why = std::move(reason);
        return std::nullopt;
    };
    const auto parsed = StoredText::ParseJson("GameDataJson", text, "GameDataJson");
    if (!parsed) return refuse("not JSON");
    if (!parsed->is_object()) return refuse("not a JSON object");
    GameDataJson record;
    // The first bad member in table order decides the reason, and the partly filled record is
    // dropped. Members the table does not list are ignored.
    for (const Property& p : kProperties) {
        const std::string name(PrefsKeyName(p.key));
        const auto member = parsed->find(name);
        if (member == parsed->end()) return refuse(name + " is missing");
        if (p.kind == Kind::Int) {
            if (!IsInt32(*member)) return refuse(name + " is not a 32-bit integer");
            // IsInt32 has already checked the range, so this conversion cannot cut the number
            // short.
            record.SetInt(p.key, member->get<int>());
        } else {
            if (!member->is_string()) return refuse(name + " is not a text");
            record.SetText(p.key, member->get<std::string>());
        }
    }
    return record;
}
