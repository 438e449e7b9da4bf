/*
 * Creates the widgets of the offline-earnings window in code and wires them to an
 * OfflineEarningManager that sits on the window object itself. Build looks up the HUD parts, makes
 * the cover and the panel, then adds texts, slider and buttons, storing in the manager the ones it
 * must reach later. Label and WindowButton do the repeated work, and a button press runs a method
 * of that same manager. GameHudManager receives the manager last, once its fields are filled.
 */
#include "boosters/offline_earning_window_builder.h"

#include <functional>

#include "boosters/offline_earning_manager.h"
#include "engine/button.h"
#include "engine/find_in_scene.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/slider.h"
#include "engine/world.h"
#include "hud/game_hud_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/ui_builder.h"

namespace {

using engine::GameObject;

constexpr engine::Color kCollectColor{0.22f, 0.52f, 0.30f, 1};
constexpr engine::Color kAdsColor{0.85f, 0.55f, 0.12f, 1};
constexpr engine::Color kOfferColor{0.36f, 0.27f, 0.72f, 1};
// The same gold as the #FFCF00 markup in the description text: 0xCF is 207, and 207 / 255 is about
// 0.81. Change both together.
constexpr engine::Color kGold{1.0f, 0.81f, 0.0f, 1};

engine::Text* Label(UiBuilder& ui, const char* name, GameObject* parent, engine::Vec2 size,
                    engine::Vec2 offset, const char* content, float fontSize,
                    engine::Color color = UiBuilder::kWhite) {
    return UiBuilder::text(ui.centred(name, parent, size, offset), content, fontSize, color);
}

// A null label leaves the button without text, so the caller can add its own. The listener keeps a
// copy of the action but only a plain pointer to the manager, which must therefore live as long as
// the button; here the button hangs below the manager's own object.
engine::Button* WindowButton(UiBuilder& ui, const char* name, GameObject* panel, const char* label,
                             engine::Color color, engine::Vec2 offset,
                             std::function<void(OfflineEarningManager&)> action,
                             OfflineEarningManager* window) {
    GameObject* object = ui.centred(name, panel, {200, 56}, offset);
    UiBuilder::image(object, color);
    if (label != nullptr) UiBuilder::text(object, label, 22, UiBuilder::kWhite);
    auto* button = object->addComponent<engine::Button>();
    button->onClick.addListener([window, action] { action(*window); });
    return button;
}

}  // namespace

void OfflineEarningWindowBuilder::Build(engine::World& world) {
    HudEvenetHandler* hud = engine::FindInScene<HudEvenetHandler>(world);
    GameHudManager* pages = engine::FindInScene<GameHudManager>(world);
    // Checked before anything is created, so a scene lacking one of these parts is left untouched.
    if (hud == nullptr || hud->comlateParent == nullptr || pages == nullptr) return;
    UiBuilder ui(world);
    GameObject* window = ui.cover(kWindow, hud->comlateParent, false);
    UiBuilder::image(window, UiBuilder::kCoverColor);
    GameObject* panel = ui.centred("OfflinePanel", window, {520, 560}, {0, 0});
    UiBuilder::image(panel, UiBuilder::kPanelColor);
    auto* manager = window->addComponent<OfflineEarningManager>();

    Label(ui, "OfflineTitle", panel, {480, 50}, {0, 240}, "Offline Earnings", 32);
    manager->offlineEarning = Label(ui, "OfflineAmount", panel, {480, 60}, {0, 180}, "+0", 40, kGold);
    GameObject* bonus = ui.centred(kBonusLine, panel, {300, 36}, {0, 130});
    // The offset is zero because the parent is the bonus line, not the panel; moving or hiding
    // that line takes the text with it.
    manager->IncrementPercentage = Label(ui, "OfflineBonus", bonus, {300, 36}, {0, 0}, "", 22, kGold);
    manager->description =
        Label(ui, "OfflineDescription", panel, {480, 70}, {0, 75},
              "Your offline earning limit will be <color=#FFCF00>full after 2 hours</color>,\n"
              "claim it every 2 hours to avoid losing your money",
              17, UiBuilder::kMutedText);
    GameObject* bar = ui.centred("OfflineSlider", panel, {420, 20}, {0, 25});
    UiBuilder::image(bar, {0.2f, 0.22f, 0.3f, 1});
    manager->slider = bar->addComponent<engine::Slider>();
    // The bar only displays progress; the player must not drag it.
    manager->slider->interactable = false;
    manager->sliderTime1 = Label(ui, "OfflineSliderHalf", panel, {120, 26}, {0, -2}, "1:00 H", 16);
    // The bar ends 210 right of the centre, yet the label is centred at 190: being 120 wide it
    // reaches 250, inside the panel's edge at 260.
    manager->sliderTime2 = Label(ui, "OfflineSliderFull", panel, {120, 26}, {190, -2}, "2:00 H", 16);

    manager->adsButton = WindowButton(ui, kAdsButton, panel, nullptr, kAdsColor, {110, -70},
                                      &OfflineEarningManager::AdsButton, manager);
    manager->adsButton->interactable = false;  // until the ad check sees an ad
    // The amount sits in the button's upper part, so that the loading note under it, shown
    // while no ad is ready, leaves it readable.
    manager->adsButtenText = Label(ui, "OfflineAdsAmount", &manager->adsButton->gameObject(),
                                   {200, 32}, {0, 9}, "", 22);
    manager->ratioText = Label(ui, "OfflineRatio", panel, {80, 30}, {110, -30}, "x1", 22, kGold);
    // Same size and offset as the ad button, so the shade covers it exactly. The amount spans -7
    // to 25 around the button's centre and the loading note -27 to -7, so the two meet without
    // overlapping.
    GameObject* check = ui.centred(kAdsCheck, panel, {200, 56}, {110, -70});
    UiBuilder::image(check, {0, 0, 0, 0.5f});
    Label(ui, "OfflineAdsLoading", check, {200, 20}, {0, -17}, "Loading ad...", 14,
          UiBuilder::kMutedText);
    manager->adsCheck = check;
    WindowButton(ui, kCollectButton, panel, "COLLECT", kCollectColor, {-110, -70},
                 &OfflineEarningManager::CloseButton, manager);

    manager->OfferDescription = Label(ui, "OfflineOffer", panel, {480, 30}, {0, -140}, "", 18);
    // The membership and diamond shop buttons share one place, so only one may be active at a
    // time. The manager gets their objects rather than the Button components, because setActive
    // belongs to the object.
    manager->membershipBUtton =
        &WindowButton(ui, kMembershipButton, panel, "MEMBERSHIP", kOfferColor, {0, -195},
                      &OfflineEarningManager::OpenMemberShipButton, manager)
             ->gameObject();
    manager->diamondShopButton =
        &WindowButton(ui, kDiamondShopButton, panel, "DIAMOND SHOP", kOfferColor, {0, -195},
                      &OfflineEarningManager::OpenDiamondShopButton, manager)
             ->gameObject();
    manager->diamondShopButton->setActive(false);
    pages->offlineEarningManager = manager;
}
