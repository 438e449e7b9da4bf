/*
 * Passes the gallery view's page and clean-up calls on to the scene's ProfileGalleryManager;
 * without one, a page call is logged and a clean-up does nothing.
 */
#include "hud/profile_gallery_gui_controller.h"

#include "core/h_debug.h"
#include "hud/profile_gallery_manager.h"

void ProfileGalleryGuiController::LoadPage() {
    if (ProfileGalleryManager::ins != nullptr)
        ProfileGalleryManager::ins->LoadProfileGallery();
    else
        HDebug::Log(className(), "no ProfileGalleryManager in the scene to fill the gallery");
}

void ProfileGalleryGuiController::Clean() {
    if (ProfileGalleryManager::ins != nullptr) ProfileGalleryManager::ins->CleanContent();
}
