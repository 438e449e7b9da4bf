/*
 * Runs the level-up page from opening to payment. Open blocks the board and has SetLevelUpPage
 * fill the page from the level table, which also stores the two amounts to be paid; Close hides
 * the page and starts GetReward, which reads those amounts. In a central race the fill goes on to
 * the level track, where PlaceMarker puts a star on the marker of the current level. At most one
 * star is kept, through _circleParticle, which is cleared by each new track fill and by Update
 * once the page is no longer visible.
 */
#include "hud/level_up_hud_controller.h"

#include <cstddef>
#include <stdexcept>

#include "core/coin_manager.h"
#include "core/common_functions.h"
#include "core/diamond_manager.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/level_repository.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "engine/world.h"
#include "hud/hud_evenet_handler.h"
#include "hud/particle_manager.h"
#include "hud/reward_fly_in.h"
#include "hud/ui_page_priority_manager.h"
#include "online/google_play_service_manager.h"

namespace {
constexpr const char* kClass = "LevelUpHudController";

// Does nothing when the owner, the child or its Text is absent, so a page with only some of its
// elements still fills.
void SetChildText(engine::GameObject* owner, int child, const std::string& text) {
    if (owner == nullptr || owner->child(child) == nullptr) return;
    if (auto* label = owner->child(child)->getComponent<engine::Text>()) label->text = text;
}

void SetShownIfThere(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->setActive(shown);
}
}  // namespace

void LevelUpHudController::Awake() {
    if (closeButton != nullptr)
        closeButton->onClick.addListener([] {
            // The handler is looked up at the click and not captured, so the listener holds no
            // pointer that could go stale.
            if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->CloseLevelUpPage();
        });
}

void LevelUpHudController::Update() {
    // activeInHierarchy also turns false when a parent of the page is switched off, so the star
    // goes in that case too.
    if (_circleParticle.get() != nullptr && (page == nullptr || !page->activeInHierarchy()))
        DestroyStar();
}

void LevelUpHudController::Open(HudEvenetHandler& hud, int level) {
    hud.openWindow = true;
    hud.LockBoard();
    hud.TopStatisticShown(false);
    HudEvenetHandler::SetShown(page, true);
    SetLevelUpPage(level);
    if (GooglePlayServiceManager::ins != nullptr)
        GooglePlayServiceManager::ins->AchivementLevelUpCall(level);
    hud.StartRoutine(hud.UploadGameInfo(HudEvenetHandler::levelUp));
    hud.RefreshEventData();
}

void LevelUpHudController::Close(HudEvenetHandler& hud) {
    hud.openWindow = false;
    // The next level-up page of the same climb opens in a moment; the board stays shut for it.
    if (!UIPagePriorityManager::AnyLevelUpWaiting())
        hud.UnlockBoard(HudEvenetHandler::Unlock::always);
    hud.TopStatisticShown(true);
    StartRoutine(GetReward());
    HudEvenetHandler::SetShown(page, false);
    hud.PlayClickSound();
    if (UIPagePriorityManager::ins != nullptr)
        UIPagePriorityManager::ins->SetDeactiveLevelUpState();
}

// Throws without a level table, before any element of the page is changed.
void LevelUpHudController::SetLevelUpPage(int level) {
    if (LevelRepository::ins == nullptr) throw std::runtime_error("no level table in the scene");
    const STRUCT_level row = LevelRepository::ins->GetLevelByIndex(level);
    // The same page serves every level and the code below only switches icons on, so icons left
    // from the previous level have to be hidden first.
    for (engine::GameObject* icon : {raceLineIcon, parkingIcon, diamondIcon, coinIcon})
        SetShownIfThere(icon, false);
    // Stored even when zero; otherwise closing this page would pay the amounts of the page before
    // it.
    diamaontCount = row.reward_diamond;
    coinCount = row.reward_coin;
    if (row.reward_diamond > 0) {
        SetShownIfThere(diamondIcon, true);
        SetChildText(diamondIcon, 0, "+" + std::to_string(row.reward_diamond));
    }
    if (row.reward_coin > 0) {
        SetShownIfThere(coinIcon, true);
        SetChildText(coinIcon, 0, CommonFunctions::GetShowableCoinWithUnit(row.reward_coin));
    }
    // Both icons depend on how far the table's value is ahead of the level. At level 4, parking
    // shows from 7 slots up (7 - 4 = 3), and the race line from 5 signs up.
    if (row.parking_slots - level >= 3) SetShownIfThere(parkingIcon, true);
    if (row.signs - level >= 1) SetShownIfThere(raceLineIcon, true);
    if (GameManager::enumRaceType == ENUM_raceType::central) SetNavigationSlider(level);
    if (levelText != nullptr) levelText->text = std::to_string(level);
}

// Needs LevelRepository::ins, which SetLevelUpPage has checked before calling.
void LevelUpHudController::SetNavigationSlider(int level) {
    DestroyStar();
    std::size_t segment = 0;
    bool found = false;
    for (std::size_t i = 0; i + 1 < startSliderPoint.size() && !found; ++i) {
        // The lower bound is exclusive and the upper inclusive. With boundaries 1, 5, 10, level 5
        // falls in 1 to 5 and level 6 in 5 to 10, while levels 1 and 11 match nothing and hide the
        // track. Writing i + 1 < size keeps an empty list from wrapping around.
        found = startSliderPoint[i] < level && startSliderPoint[i + 1] >= level;
        if (found) segment = i;
    }
    if (diamondPanel != nullptr) diamondPanel->gameObject().setActive(found);
    if (!found) return;
    const int from = startSliderPoint[segment];
    const int to = startSliderPoint[segment + 1];
    if (levelSlider != nullptr)
        levelSlider->setRange(static_cast<float>(from), static_cast<float>(to));
    if (startPointText != nullptr) startPointText->text = "lv." + std::to_string(from);
    const float width = diamondPanel != nullptr ? diamondPanel->rect().width : 0;

    std::size_t next = 0;
    // Starts after the lower boundary, which belongs to the previous segment. Here next counts the
    // markers used so far; a null entry in the list still uses up its turn.
    for (int v = from + 1; v <= to; ++v) {
        if (LevelRepository::ins->GetDiamondLevelByIndex(v) <= 0) continue;
        // More diamond levels than markers: the surplus levels get none.
        if (next >= diamond.size()) break;
        engine::RectTransform* marker = diamond[next++];
        if (marker != nullptr)
            PlaceMarker(*marker, v, level, width / static_cast<float>(to - from) * (v - from));
    }
    // Markers this segment does not use would stand where an earlier fill left them.
    for (; next < diamond.size(); ++next)
        if (diamond[next] != nullptr) diamond[next]->gameObject().setActive(false);
    if (levelSlider != nullptr) levelSlider->setValue(static_cast<float>(level));
}

void LevelUpHudController::PlaceMarker(engine::RectTransform& marker, int markerLevel, int level,
                                       float x) {
    engine::GameObject& object = marker.gameObject();
    object.setActive(true);
    marker.anchoredPosition.x = x;
    SetChildText(&object, 0, "lv." + std::to_string(markerLevel));
    // The current level does not count as collected: at level 7, a marker for 6 turns grey and
    // shows its mark, while 7 keeps the kAhead colour and gets the star.
    if (auto* image = object.getComponent<engine::Image>())
        image->color = markerLevel < level ? kCollected : kAhead;
    SetShownIfThere(object.child(1), markerLevel < level);
    if (markerLevel == level) MakeStar(object);
}

engine::Routine LevelUpHudController::GetReward() {
    // Copied before the wait, because another level-up page can open within those 2.5 seconds and
    // overwrite both fields. The coins paid afterwards are still those of the closed page.
    const int diamonds = diamaontCount;
    const double coins = coinCount;
    if (diamonds > 0) {
        // Each payment has its own guard. The balance is raised before the fly-in starts, so
        // without a manager the throw skips the animation as well.
        world().guard(kClass, [&] {
            if (DiamondManager::ins == nullptr) throw std::runtime_error("no DiamondManager");
            DiamondManager::ins->Add(diamonds);
            RewardFlyIn::CollectDiamonds(kClass);
        });
        co_await engine::wait::seconds(kCoinDelay);
    }
    if (coins > 0) {
        world().guard(kClass, [&] {
            if (CoinManager::ins == nullptr) throw std::runtime_error("no CoinManager");
            CoinManager::ins->Add(coins);
            RewardFlyIn::CollectCoins(kClass, ENUM_coinParticleMode::centerPos);
        });
    }
    // Reached with nothing to pay, this frees the board unless another level-up page waits. After
    // a payment the routine leaves the lock alone.
    if (diamonds <= 0 && coins <= 0 && !UIPagePriorityManager::AnyLevelUpWaiting() &&
        HudEvenetHandler::ins != nullptr)
        HudEvenetHandler::ins->UnlockBoard(HudEvenetHandler::Unlock::always);
}

void LevelUpHudController::MakeStar(engine::GameObject& marker) {
    const ParticleManager* effects = ParticleManager::ins;
    if (effects == nullptr || !world().hasTemplate(effects->circleStarParticle)) {
        HDebug::Log(kClass, "no star effect in the scene");
        return;
    }
    // The star becomes a child of the marker and so moves and hides with it. Only a handle is
    // kept, which the other methods test before use.
    _circleParticle = world().instantiate(effects->circleStarParticle, &marker)->handle();
}

void LevelUpHudController::DestroyStar() {
    if (engine::GameObject* star = _circleParticle.get()) world().destroy(star);
    // Clearing the handle makes a second call do nothing.
    _circleParticle = {};
}
