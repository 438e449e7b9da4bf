/*
 * Holds a picture and its id, and passes both to the career HUD on request. The image's sprite is
 * the only store of the picture, so without an image an empty name is passed.
 */
#include "hud/profile_controller.h"

#include "core/h_debug.h"
#include "engine/image.h"
#include "hud/career_hud_manager.h"

void ProfileController::SetPictureAndId(const std::string& pic, int position) {
    if (profilePicture != nullptr) profilePicture->sprite = pic;
    id = position;
}

void ProfileController::ChangeProfilePicture() {
    const std::string pic = profilePicture != nullptr ? profilePicture->sprite : "";
    if (CareerHudManager* career = CareerHudManager::ins)
        career->ChangeProfilePicture(pic, id);
    else
        HDebug::Log("ProfileController", "no CareerHudManager in the scene for the picture");
}
