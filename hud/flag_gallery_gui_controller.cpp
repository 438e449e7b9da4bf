/*
 * Forwards the gallery view's loading and clean-up to the scene's ProfileFlagManager; without one,
 * loading is only logged and cleaning does nothing.
 */
#include "hud/flag_gallery_gui_controller.h"

#include "core/h_debug.h"
#include "hud/profile_flag_manager.h"

void FlagGalleryGuiController::LoadPage() {
    if (ProfileFlagManager::ins != nullptr)
        ProfileFlagManager::ins->LoadProfileGallery();
    else
        HDebug::Log(className(), "no ProfileFlagManager in the scene to fill the gallery");
}

void FlagGalleryGuiController::Clean() {
    if (ProfileFlagManager::ins != nullptr) ProfileFlagManager::ins->CleanContent();
}
