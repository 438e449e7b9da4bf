/*
 * Holds one flag's picture and list position and, when picked, passes both to the career HUD. The
 * player's choice is saved first, so it is recorded even in a scene without that HUD.
 */
#include "hud/flag_controller.h"

#include "core/h_debug.h"
#include "core/uplayer_prefs.h"
#include "engine/image.h"
#include "hud/career_hud_manager.h"

void FlagController::SetPictureAndId(const std::string& pic, int position) {
    if (flagPicture != nullptr) flagPicture->sprite = pic;
    id = position;
}

void FlagController::ChangeFlagPicture() {
    UplayerPrefs::SetString(ENUM_prefsKeys::IsUserSetFlag, "TRUE");
    const std::string pic = flagPicture != nullptr ? flagPicture->sprite : "";
    if (CareerHudManager* career = CareerHudManager::ins)
        career->ChangeProfileFlag(pic, id);
    else
        HDebug::Log("FlagController", "no CareerHudManager in the scene for the flag");
}
