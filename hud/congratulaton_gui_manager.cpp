/*
 * Turns a prize into what the popup displays. The public fills all go through Fill, which first
 * puts picture, text, title, layout and buttons into their normal state, so nothing the previous
 * popup changed shows through. Fills that need more then alter just the parts that differ, which
 * is why their extra calls have to come after Fill. Elements that are not set are skipped one by
 * one, so an incomplete page still shows the rest.
 */
#include "hud/congratulaton_gui_manager.h"

#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/text.h"

namespace {

// One complete arrangement of the page. SetBikePage applies all of its values at once, so going
// back from the cross look to the normal one restores each element the cross look had moved,
// scaled, shown or hidden.
struct Layout {
    bool tapToClose;
    bool diamondBadge;
    float pictureScale;
    engine::Vec3 picturePosition;
    engine::Vec3 effect1Position, effect1Scale;
    engine::Vec3 effect2Position, effect2Scale;
    engine::Vec3 textPosition, textScale;
};

constexpr Layout kNormal{true,      false,       0.77f,           {0, 233, 0},  {0, 233, 1},
                         {2, 2, 1}, {0, 233, 1}, {349, 349, 174}, {0, -191, 0}, {1.2f, 1.2f, 0}};
constexpr Layout kCross{
    false,       true,          1.1f,           {0, 283, 0},    {0, 283, 1}, {2.85f, 2.85f, 1},
    {0, 283, 1}, {500, 500, 1}, {-66, -191, 0}, {1.5f, 1.5f, 0}};

// Places an element of the page: the anchored position of a UI element, else the local one.
void Place(engine::GameObject* object, engine::Vec3 position, engine::Vec3 scale) {
    if (object == nullptr) return;
    if (auto* rect = object->getComponent<engine::RectTransform>())
        rect->anchoredPosition = {position.x, position.y};
    object->transform.localPosition = position;
    object->transform.localScale = scale;
}

// Passes null through, so that Place and SetShownIfThere can skip an unset image or text.
engine::GameObject* ObjectOf(engine::Component* component) {
    return component != nullptr ? &component->gameObject() : nullptr;
}

void SetShownIfThere(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->setActive(shown);
}

}  // namespace

void CongratulatonGuiManager::Fill(const std::string& sprite, const std::string& text) {
    SetIcon(false);
    if (bonusImage != nullptr) bonusImage->sprite = sprite;
    if (bonusText != nullptr) bonusText->text = text;
    SetBikePage(false, ENUM_congratulatonState::none);
    SetConfrimButton();
}

void CongratulatonGuiManager::SetCongratulatonGui(Picture picture, const std::string& text) {
    Fill(bonusSprite[picture], text);
}

void CongratulatonGuiManager::SetCongratulaton_Quest_Diamond(int prize) {
    Fill(bonusSprite[diamonds], "X" + std::to_string(prize));
    // Fill has just shown the confirm button; a prize of 3 swaps it for the ad button, a prize of
    // 4 leaves it.
    if (prize <= kAdDoublingLimit) SetAdsButton();
}

void CongratulatonGuiManager::SetCongratulaton_Quest_Glory(const std::string& badgeSprite) {
    Fill(badgeSprite, "");
}

void CongratulatonGuiManager::SetCongratulaton_OtherShop(const std::string& icon,
                                                         const std::string& info) {
    Fill("", info);
    // Has to follow Fill, which switches back to the prize picture.
    SetIcon(true);
    if (otherShopIcon != nullptr) otherShopIcon->sprite = icon;
}

void CongratulatonGuiManager::SetCongratulation_FirstCrossInstall() {
    Fill(bonusSprite[firstCross], "X20");
    SetBikePage(true, ENUM_congratulatonState::firstCrossReward);
}

void CongratulatonGuiManager::SetCongratulation_SecondCrossInstall() {
    Fill(bonusSprite[secondCross], "X20");
    SetBikePage(true, ENUM_congratulatonState::secondCrossReward);
}

void CongratulatonGuiManager::SetCongratulatonGui_RewardBox(const std::string& sprite,
                                                            const std::string& text) {
    Fill(sprite, text);
}

void CongratulatonGuiManager::SetIcon(bool isOtherShopIcon) {
    SetShownIfThere(ObjectOf(bonusImage), !isOtherShopIcon);
    SetShownIfThere(ObjectOf(otherShopIcon), isOtherShopIcon);
}

// Both arguments must agree before the cross look is used. With true and secondCrossReward,
// `first` is false and `cross` true, giving kCross and the second title; with false and
// firstCrossReward, `first` is true but `cross` is false, so the normal layout and title are used.
void CongratulatonGuiManager::SetBikePage(bool bike, ENUM_congratulatonState bonusState) {
    const bool first = bonusState == ENUM_congratulatonState::firstCrossReward;
    const bool cross = bike && (first || bonusState == ENUM_congratulatonState::secondCrossReward);
    const Layout& layout = cross ? kCross : kNormal;
    if (titleText != nullptr)
        titleText->text = !cross ? kTitle : first ? kFirstCrossTitle : kSecondCrossTitle;
    SetShownIfThere(tapToClose, layout.tapToClose);
    SetShownIfThere(diamondReward, layout.diamondBadge);
    const float s = layout.pictureScale;
    Place(ObjectOf(bonusImage), layout.picturePosition, {s, s, s});
    Place(bikeImageParticle1, layout.effect1Position, layout.effect1Scale);
    Place(bikeImageParticle2, layout.effect2Position, layout.effect2Scale);
    Place(ObjectOf(bonusText), layout.textPosition, layout.textScale);
}

// This and SetAdsButton both write the two buttons, so one is shown and the other hidden whatever
// the state before.
void CongratulatonGuiManager::SetConfrimButton() {
    SetShownIfThere(confirmButton, true);
    SetShownIfThere(adsButton, false);
}

void CongratulatonGuiManager::SetAdsButton() {
    SetShownIfThere(confirmButton, false);
    SetShownIfThere(adsButton, true);
}
