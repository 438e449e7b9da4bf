/*
 * Builds the splash page as a tree of UI objects under the canvas it is given and returns pointers
 * to its parts, so a caller can animate them or fill the bar without a search by name. Build makes
 * the covering page first, because the gradient, the picture, the logo and the loading bar all
 * hang from it.
 */
#include "hud/splash_page_builder.h"

#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "engine/world.h"
#include "hud/ui_builder.h"

namespace {

constexpr engine::Color kBackground{0.06f, 0.07f, 0.11f, 1};
constexpr engine::Color kGradient{0.16f, 0.20f, 0.34f, 0.8f};
constexpr engine::Color kLogoColor{1.00f, 0.80f, 0.25f, 1};
constexpr engine::Color kCarBody{0.85f, 0.22f, 0.20f, 1};
constexpr engine::Color kCarWindow{0.55f, 0.78f, 0.95f, 1};
constexpr engine::Color kWheel{0.12f, 0.12f, 0.14f, 1};

// The car is made of plain rectangles placed around the picture's centre, and they overlap so that
// no gap shows: the body spans -45 to 25 in height, the cabin starts at 20 and the wheels reach up
// to -25.
void BuildCar(UiBuilder& ui, engine::GameObject* picture) {
    UiBuilder::image(ui.centred("Body", picture, {240, 70}, {0, -10}), kCarBody);
    UiBuilder::image(ui.centred("Cabin", picture, {130, 50}, {-10, 45}), kCarBody);
    UiBuilder::image(ui.centred("Window", picture, {100, 32}, {-10, 45}), kCarWindow);
    UiBuilder::image(ui.centred("FrontWheel", picture, {46, 46}, {70, -48}), kWheel);
    UiBuilder::image(ui.centred("BackWheel", picture, {46, 46}, {-70, -48}), kWheel);
}

}  // namespace

SplashPageBuilder::Page SplashPageBuilder::Build(engine::World& world, engine::GameObject* canvas) {
    UiBuilder ui(world);
    Page built;
    built.page = ui.cover(kPage, canvas);
    UiBuilder::image(built.page, kBackground);  // catches every touch while it is up

    built.backGradient = ui.element("BackGradient", built.page, {540, 420}, {0.5f, 0.5f}, {0, 40});
    UiBuilder::image(built.backGradient, kGradient)->raycastTarget = false;

    built.splashImage = ui.centred("SplashImage", built.page, {260, 160}, {0, 40});
    BuildCar(ui, built.splashImage);

    built.logo = ui.centred("Logo", built.page, {460, 90}, {0, 310});
    UiBuilder::text(built.logo, "Drovalen", 64, kLogoColor);

    built.loadingBar = ui.element("LoadingBar", built.page, {400, 70}, {0.5f, 0}, {0, 150});
    // Label and slider are children of this frame, so switching the frame on later shows both at
    // once.
    built.loadingBar->setActive(false);
    engine::GameObject* label = ui.centred("LoadingText", built.loadingBar, {300, 30}, {0, 24});
    UiBuilder::text(label, "Loading...", 22, UiBuilder::kMutedText);
    engine::GameObject* bar = ui.centred(kLoadSlider, built.loadingBar, {360, 24}, {0, -12});
    built.slider = bar->addComponent<engine::Slider>();
    built.slider->setRange(0, 1);
    built.slider->setValueWithoutNotify(0);
    // A display only: code moves the value, and the player cannot drag it.
    built.slider->interactable = false;
    return built;
}
