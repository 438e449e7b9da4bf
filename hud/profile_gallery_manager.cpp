/*
 * Cuts the profile pictures out of the shared sprite sheet, turns them into gallery items a page
 * at a time, and can give the player a random one. The list has to be loaded before either use:
 * until then it is empty, so a page adds nothing and the random pick returns early.
 */
#include "hud/profile_gallery_manager.h"

#include "core/country_repository.h"
#include "core/h_debug.h"
#include "core/user_manager.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "hud/gallery_items.h"
#include "hud/profile_controller.h"
#include "online/server_api.h"

namespace {
constexpr const char* kClass = "ProfileGalleryManager";
}

void ProfileGalleryManager::Awake() {
    engine::claimSingleton(ins, this);
}

void ProfileGalleryManager::Start() {
    LoadPictureFromStorage();
}

void ProfileGalleryManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void ProfileGalleryManager::LoadPictureFromStorage() {
    const std::vector<std::string>& sheet = CountryRepository::sprites;
    // The list has its full length whatever the sheet holds, so ids stay valid indexes. Id 0 is
    // sheet position 285 and id 109 is position 394.
    profiles.assign(kPictures, "");
    for (int id = 0; id < kPictures; ++id) {
        const std::size_t at = static_cast<std::size_t>(kFirstPicture + id);
        if (at < sheet.size()) profiles[static_cast<std::size_t>(id)] = sheet[at];
    }
    if (sheet.size() < static_cast<std::size_t>(kFirstPicture + kPictures))
        HDebug::Log(kClass, "the picture sheet holds " + std::to_string(sheet.size()) +
                                " sprites; the missing pictures stay empty");
    length = static_cast<int>(profiles.size());
}

void ProfileGalleryManager::LoadProfileGallery() {
    if (loadedPic > length) return;
    for (int position = loadedPic - kPageSize; position < loadedPic; ++position) {
        auto* item = GalleryItems::Make<ProfileController>(world(), itemTemplate, content, kClass);
        if (item == nullptr) return;
        item->SetPictureAndId(profiles[static_cast<std::size_t>(position)], position);
    }
    loadedPic += kPageSize;
}

void ProfileGalleryManager::CleanContent() {
    GalleryItems::Clear(world(), content);
    // The next page starts at loadedPic - kPageSize, which is position 0 again.
    loadedPic = kPageSize;
}

void ProfileGalleryManager::SetRandomProfilePicture() {
    if (profiles.empty()) return;
    const int id = world().random().range(0, std::min(kRandomPictures, length));
    if (UserManager* user = UserManager::ins)
        user->SetProfileInfo(profiles[static_cast<std::size_t>(id)], id);
    else
        HDebug::Log(kClass, "no UserManager in the scene for the random picture");
    // The id goes out one higher than its place in the list: picture 7 is sent as 8. The routine
    // runs on the ServerApi object, not on this one.
    if (ServerApi* server = ServerApi::ins)
        server->StartRoutine(server->SetAvatar(id + 1));
    else
        HDebug::Log(kClass, "no ServerApi to send the random picture");
}
