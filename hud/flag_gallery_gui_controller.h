#pragma once

#include <string>

#include "hud/gallery_gui_controller.h"

// The view of the flag gallery window: pages come from the scene's ProfileFlagManager.
class FlagGalleryGuiController : public GalleryGuiController {
  public:
    std::string className() const override { return "FlagGalleryGuiController"; }

  protected:
    void LoadPage() override;
    void Clean() override;
};
