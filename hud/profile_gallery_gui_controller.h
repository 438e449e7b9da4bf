#pragma once

#include <string>

#include "hud/gallery_gui_controller.h"

// The view of the profile gallery window: pages come from the scene's ProfileGalleryManager.
class ProfileGalleryGuiController : public GalleryGuiController {
  public:
    std::string className() const override { return "ProfileGalleryGuiController"; }

  protected:
    void LoadPage() override;
    void Clean() override;
};
