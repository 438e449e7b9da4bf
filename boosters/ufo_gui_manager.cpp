/*
 * Fills the helicopter window and hands its buttons on to UfoManager, which grants the bonus and
 * decides when the window closes. The manager opens the window first and then calls one of the two
 * bonus setters, which choose the picture and the texts. The free button follows the tour step and
 * is checked again in every update.
 */
#include "boosters/ufo_gui_manager.h"

#include "boosters/ufo_manager.h"
#include "core/h_debug.h"
#include "core/not_built_yet.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/singleton.h"
#include "engine/text.h"
#include "engine/world.h"
#include "hud/tutorial_manager.h"

namespace {

constexpr const char* kClass = "UfoGuiManager";
// The big diamond pack, until the store front brings its catalogue.
constexpr int kOfferDiamondCount = 0;
constexpr int kOfferDiamondPrice = 0;

UfoManager* Manager() {
    if (UfoManager::ins == nullptr) HDebug::Log(kClass, "no UfoManager in the scene");
    return UfoManager::ins;
}

}  // namespace

float UfoGuiManager::OfferScale(engine::World& world) {
    const engine::Screen& screen = engine::Screen::of(world);
    const float aspect =
        screen.width > 0 ? static_cast<float>(screen.height) / static_cast<float>(screen.width) : 0;
    // A 1080 x 1920 screen has the aspect 1.78 and gives about 1.013; 1536 x 2048 has 1.33 and
    // gives about 0.968. A width of 0 counts as aspect 0 and gives 0.835, so nothing is divided by
    // zero.
    return (aspect - 1.65f) / 10 + 1;
}

void UfoGuiManager::Awake() {
    // Only the instance that wins the claim sets the button here, so it is right before the first
    // update.
    if (engine::claimSingleton(ins, this)) ShowFreeButton();
}

void UfoGuiManager::Start() {
    if (!vsOffer) return;
    const float s = OfferScale(world());
    const auto& children = gameObject().children();
    // The offer parts are found by position, as the third and fourth child, so reordering the
    // template's children would scale the wrong ones.
    for (std::size_t i = 2; i < 4 && i < children.size(); ++i)
        children[i]->transform.localScale = {s, s, 1};
    if (offerDiamondText != nullptr) offerDiamondText->text = std::to_string(kOfferDiamondCount);
    if (offerPriceText != nullptr) offerPriceText->text = ", " + std::to_string(kOfferDiamondPrice);
}

void UfoGuiManager::Update() {
    ShowFreeButton();
}

void UfoGuiManager::ShowFreeButton() {
    if (freeButton == nullptr) return;
    // The tap of the tour's helicopter (step 21) opens the window just before step 22 comes.
    const int step =
        TutorialManager::ins != nullptr ? TutorialManager::ins->GetCurrentTutorialId() : -1;
    const bool shown = step == kFreeStep - 1 || step == kFreeStep;
    // Runs every frame, so the object is switched only when its state really changes.
    if (freeButton->gameObject().activeSelf() != shown) freeButton->gameObject().setActive(shown);
}

void UfoGuiManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void UfoGuiManager::VideoButton() {
    if (UfoManager* manager = Manager()) manager->WatchAdsButton();
}

void UfoGuiManager::DiamondButton() {
    if (UfoManager* manager = Manager()) manager->DiamondButton();
}

void UfoGuiManager::OfferButton() {
    LogNotBuiltYet(kClass, "StoreManager::GetSpecialOffer");
}

void UfoGuiManager::CloseUfoPage() {
    if (UfoManager* manager = Manager()) manager->CloseWithoutClaim();
}

void UfoGuiManager::SetBonusGui_x4Car() {
    ShowBonus(0, kBoxTitle, kBoxBrooch);
}

void UfoGuiManager::SetBonus_x5Earning() {
    ShowBonus(1, kEarningTitle, kEarningBrooch);
}

// Turns on the picture with the given index and turns off the other, so a window filled twice
// never shows both.
void UfoGuiManager::ShowBonus(int picture, const char* title, const char* brooch) {
    for (int i = 0; i < 2; ++i)
        if (bonusImage[i] != nullptr) bonusImage[i]->setActive(i == picture);
    if (bonusText != nullptr) bonusText->text = title;
    if (broochText != nullptr) broochText->text = brooch;
}

void UfoGuiManager::DestroyPage() {
    world().destroy(&gameObject());
}

std::optional<engine::Rect> UfoGuiManager::FreeButtonRect() const {
    if (freeButton == nullptr || !freeButton->gameObject().activeInHierarchy()) return std::nullopt;
    const auto* rect = freeButton->gameObject().getComponent<engine::RectTransform>();
    if (rect == nullptr) return std::nullopt;
    return rect->screenRect();
}
