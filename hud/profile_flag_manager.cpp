/*
 * Turns the country table into a list of flag pictures, pages that list into gallery items, and
 * keeps the player's flag up to date until the player picks one. Start fills the list first,
 * because the default flag and the server's location are both turned into a picture through it.
 * The stored IsUserSetFlag text guards the server path: only "FALSE" lets a location through,
 * checked before the request and again when the reply arrives. Paging runs on loadedPic,
 * eachScroll and anyMoreFlag, which CleanContent puts back together.
 */
#include "hud/profile_flag_manager.h"

#include <algorithm>

#include "core/country_repository.h"
#include "core/h_debug.h"
#include "core/uplayer_prefs.h"
#include "core/user_manager.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "hud/career_hud_manager.h"
#include "hud/flag_controller.h"
#include "hud/gallery_items.h"
#include "online/server_api.h"

namespace {
constexpr const char* kClass = "ProfileFlagManager";
}

void ProfileFlagManager::Awake() {
    engine::claimSingleton(ins, this);
}

void ProfileFlagManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void ProfileFlagManager::Start() {
    LoadPictureFromStorage();
    if (!UplayerPrefs::HasKey(ENUM_prefsKeys::FlagId)) StoreDefaultFlag();
    if (UplayerPrefs::GetString(ENUM_prefsKeys::IsUserSetFlag) != "FALSE") return;
    ServerApi* server = ServerApi::ins;
    if (server == nullptr) {
        HDebug::Log(kClass, "no ServerApi to ask for the player's location");
        return;
    }
    // The callback goes through a handle instead of a plain pointer, and a reply that finds no
    // manager behind it is dropped.
    auto self = handleAs<ProfileFlagManager>();
    StartRoutine(server->GetMyRankFromDatabase([self](std::map<std::string, std::string> reply) {
        if (ProfileFlagManager* flags = self.get()) flags->TakeServerLocation(reply);
    }));
}

void ProfileFlagManager::StoreDefaultFlag() {
    UplayerPrefs::SetString(ENUM_prefsKeys::FlagId, kDefaultFlagText);
    if (UserManager* user = UserManager::ins)
        user->SetFlagInfo(FlagOfRow(kDefaultFlagId), kDefaultFlagId);
    else
        HDebug::Log(kClass, "no UserManager in the scene for the first flag");
    // With this text stored, the check that follows in Start passes, so a first start goes on to
    // ask the server.
    UplayerPrefs::SetString(ENUM_prefsKeys::IsUserSetFlag, "FALSE");
}

void ProfileFlagManager::TakeServerLocation(const std::map<std::string, std::string>& reply) {
    // A pick made while the request was out is the player's and stays.
    if (UplayerPrefs::GetString(ENUM_prefsKeys::IsUserSetFlag) != "FALSE") return;
    const auto found = reply.find("location");
    if (found == reply.end() || found->second == kNoLocation) return;
    const int row = CountryRepository::GetRowNumberByName(found->second);
    // Rows count from 1, so 0, a negative number or a row past the list leaves the stored flag as
    // it is.
    if (row < 1 || row > length) return;
    UplayerPrefs::SetString(ENUM_prefsKeys::FlagId, std::to_string(row));
    // The row's own flag: the location may differ from the row's name in letter case.
    CareerHudManager::ShowNationalityOnLeaderboard(FlagOfRow(row));
    if (UserManager* user = UserManager::ins)
        user->SetFlagInfo(FlagOfRow(row), row);
    else
        HDebug::Log(kClass, "no UserManager in the scene for the server's location");
}

void ProfileFlagManager::LoadPictureFromStorage() {
    const std::vector<std::string>& sheet = CountryRepository::sprites;
    profiles.clear();
    for (const STRUCT_Counrty& row : CountryRepository::countries) {
        // A row without a picture still gets an entry, or every later position would slip off its
        // row. The sign is tested before the cast, which would turn -1 into a huge index.
        const bool pictured =
            row.countryIndex >= 0 && static_cast<std::size_t>(row.countryIndex) < sheet.size();
        profiles.push_back(pictured ? sheet[static_cast<std::size_t>(row.countryIndex)] : "");
    }
    length = static_cast<int>(profiles.size());
    if (length == 0) HDebug::Log(kClass, "the country table is empty: no flags to offer");
}

std::string ProfileFlagManager::FlagOfRow(int flagId) const {
    if (flagId < 1 || flagId > length) return "";
    return profiles[static_cast<std::size_t>(flagId - 1)];
}

void ProfileFlagManager::LoadProfileGallery() {
    if (!anyMoreFlag) return;
    // A table shorter than a page still gives only its own rows.
    const int end = std::min(loadedPic, length);
    // With 70 rows the pages are positions 0 to 31, 32 to 63 and, once eachScroll has shrunk to 6,
    // 64 to 69.
    for (int position = std::max(0, loadedPic - eachScroll); position < end; ++position) {
        auto* item = GalleryItems::Make<FlagController>(world(), itemTemplate, content, kClass);
        if (item == nullptr) return;
        item->SetPictureAndId(profiles[static_cast<std::size_t>(position)], position);
    }
    if (loadedPic >= length) {
        anyMoreFlag = false;
    } else if (length - loadedPic < eachScroll) {
        eachScroll = length - loadedPic;
        loadedPic = length;
    } else {
        loadedPic += eachScroll;
    }
}

void ProfileFlagManager::CleanContent() {
    GalleryItems::Clear(world(), content);
    loadedPic = kPageSize;
    // The last page may have shrunk this. Left at 6, the next first page would start at position
    // 26 instead of 0.
    eachScroll = kPageSize;
    anyMoreFlag = true;
}
