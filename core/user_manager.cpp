/*
 * Keeps the player's name, picture and flag in memory and moves them between the galleries and
 * UplayerPrefs. The two known marks tie this together: setting a picture or flag raises its mark,
 * saving writes only what is marked, and a load routine ends once its mark is up. The load
 * routines poll until their gallery has a list, and a choice made during the wait wins over the
 * stored one.
 */
#include "core/user_manager.h"

#include <algorithm>
#include <string_view>

#include "core/h_debug.h"
#include "core/scene_log.h"
#include "core/uplayer_prefs.h"
#include "engine/random.h"
#include "engine/singleton.h"

namespace {

constexpr const char* kClass = "UserManager";

// Position `index` clamped into a list of `size` entries.
int Clamp(int index, std::size_t size) {
    // The list must not be empty: the upper bound would be -1, below the lower one, which
    // std::clamp does not allow. Both callers test for that first.
    return std::clamp(index, 0, static_cast<int>(size) - 1);
}

}  // namespace

void UserManager::Awake() {
    engine::claimSingleton(ins, this);
}

void UserManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void UserManager::SetUsername(const std::string& username) {
    userName = username;
}

void UserManager::SetProfileInfo(const std::string& pic, int index) {
    profileImage = pic;
    profileId = index;
    profileKnown_ = true;
}

void UserManager::SetFlagInfo(const std::string& pic, int index) {
    profileFlag = pic;
    flagId = index;
    flagKnown_ = true;
}

std::string UserManager::GenerateNewUserName(engine::Random& random) {
    const std::string_view characters = kNameCharacters;
    std::string name;
    // Relies on range leaving out its upper bound; an index equal to the size would read past the
    // last character.
    for (int i = 0; i < kGeneratedCharacters; ++i)
        name += characters[static_cast<std::size_t>(
            random.range(0, static_cast<int>(characters.size())))];
    return name;
}

void UserManager::SaveUserNameAndProfileId() {
    // Values not yet loaded or chosen are skipped, so an early save cannot replace stored ones
    // with defaults.
    if (userName != kNoName) UplayerPrefs::SetString(ENUM_prefsKeys::userName, userName);
    if (profileKnown_) UplayerPrefs::SetInt(ENUM_prefsKeys::ProfileId, profileId);
    if (flagKnown_) UplayerPrefs::SetInt(ENUM_prefsKeys::FlagId, flagId);
}

engine::Routine UserManager::LoadPofileId() {
    // The cloud save carries ProfileId: a value below 0 would index before the list.
    int stored = std::max(0, UplayerPrefs::GetInt(ENUM_prefsKeys::ProfileId));
    for (;;) {
        if (profileKnown_) co_return;  // the player picked one meanwhile
        const std::vector<std::string> pictures = ProfilePictures();
        if (!pictures.empty()) {
            // The list may be shorter than when the id was saved: a stored 12 with 10 pictures
            // becomes 9, the last one.
            stored = Clamp(stored, pictures.size());
            SetProfileInfo(pictures[static_cast<std::size_t>(stored)], stored);
            co_return;
        }
        co_await engine::wait::seconds(kListPollSeconds);
    }
}

engine::Routine UserManager::LoadFlagId() {
    for (;;) {
        if (flagKnown_) co_return;
        const std::vector<std::string> flags = FlagPictures();
        if (!flags.empty()) {
            // Read only now: the flag gallery stores a first start's default as it builds its
            // list. The id is the row number, so the last row reads back as itself.
            const int row = Clamp(UplayerPrefs::GetInt(ENUM_prefsKeys::FlagId) - 1, flags.size());
            // Adds back the 1 taken off above: a stored 3 gives row 2 and id 3. An absent key
            // reads -1, which makes -2, is clamped to row 0 and gives id 1.
            SetFlagInfo(flags[static_cast<std::size_t>(row)], row + 1);
            co_return;
        }
        co_await engine::wait::seconds(kListPollSeconds);
    }
}

std::vector<std::string> UserManager::ProfilePictures() {
    // Asked again on every poll, so a link filled later is still picked up. Until then the empty
    // list keeps the load routine waiting.
    if (links.profilePictures) return links.profilePictures();
    SceneLog::Once(world(), kClass, "no profile gallery in the scene: no pictures");
    return {};
}

std::vector<std::string> UserManager::FlagPictures() {
    if (links.flagPictures) return links.flagPictures();
    SceneLog::Once(world(), kClass, "no flag gallery in the scene: no flags");
    return {};
}
