#include "core/user_manager.h"

#include "core/not_built_yet.h"
#include "engine/singleton.h"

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
}

void UserManager::SetFlagInfo(const std::string& pic, int index) {
    profileFlag = pic;
    flagId = index;
}

std::vector<std::string> UserManager::ProfilePictures() {
    if (links.profilePictures) return links.profilePictures();
    LogNotBuiltYetOncePerScene(world(), "UserManager", "ProfileGalleryManager::profiles");
    return {};
}
