#pragma once

#include "engine/behaviour.h"
#include "engine/routine.h"

namespace engine {
class ScrollRect;
}

// The view of a gallery window, on the window's own object. When the view starts it loads one
// page; each time it is shown it loads one page, scrolls to the top a frame later and listens to
// its scroll view, loading the next page when the view nears the bottom (below 0.1). Hidden, it
// removes every item and stops listening. So the first showing in a scene loads two pages.
class GalleryGuiController : public engine::Behaviour {
  public:
    static constexpr float kNearBottom = 0.1f;

    engine::ScrollRect* scrollbar = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The scroll view moved to `value` (1 top, 0 bottom).
    void ScrollbarCallBack(float value);

  protected:
    // The gallery's next page and its clean-up (the manager's LoadProfileGallery, CleanContent).
    virtual void LoadPage() = 0;
    virtual void Clean() = 0;

  private:
    engine::Routine ScrollToTop();

    int listener_ = 0;
};
