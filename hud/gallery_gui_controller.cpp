/*
 * Ties a gallery's loading and clean-up to its view being shown, scrolled and hidden, while the
 * subclass decides what a page is.
 */
#include "hud/gallery_gui_controller.h"

#include "engine/scroll_rect.h"

void GalleryGuiController::Start() {
    LoadPage();
}

void GalleryGuiController::OnEnable() {
    LoadPage();
    StartRoutine(ScrollToTop());
    // A listener_ of 0 means not listening, so the check keeps a second listener from being added.
    if (scrollbar != nullptr && listener_ == 0)
        listener_ = scrollbar->onValueChanged.addListener(
            [this](engine::Vec2 position) { ScrollbarCallBack(position.y); });
}

void GalleryGuiController::OnDisable() {
    Clean();
    if (scrollbar != nullptr && listener_ != 0) scrollbar->onValueChanged.removeListener(listener_);
    listener_ = 0;
}

void GalleryGuiController::ScrollbarCallBack(float value) {
    if (value < kNearBottom) LoadPage();
}

engine::Routine GalleryGuiController::ScrollToTop() {
    co_await engine::wait::nextFrame();
    if (scrollbar != nullptr) scrollbar->setVerticalNormalizedPosition(1);
}
