#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "boosters/earning_booster_manager.h"
#include "boosters/speed_booster_manager.h"
#include "core/game_manager.h"
#include "core/main_scene.h"
#include "core/uplayer_prefs.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "gameplay/parking_lot_manager.h"
#include "store/google_moblie_ad_script.h"
#include "tests/support/game_snapshot.h"
#include "tests/support/prefs_scene.h"
#include "tests/support/touch_driver.h"

// An ad service whose answer the test chooses; it answers at once.
class ChosenAd : public GoogleMoblieAdScript {
  public:
    bool succeed = true;
    int shown = 0;
    std::string className() const override { return "ChosenAd"; }
    void ShowRewardBasedAd(std::function<void(bool)> callBack) override {
        ++shown;
        callBack(succeed);
    }
};

// The whole main scene with an ad service the test answers, the two boosters (spawned when the
// scene has none) and a pointer for its buttons, in a game past the tour unless the test stored a
// tour step. Stored values go in before Start.
class BonusSceneTest : public PrefsSceneTest {
  protected:
    void Start() {
        // A new game's tour would hold the board and cover the windows.
        if (!UplayerPrefs::HasKey(ENUM_prefsKeys::CurrentTutorialState)) StoreTourOver();
        // Before the scene: the ad service survives scene loads, so the scene's own copy yields.
        ad = tw.spawn<ChosenAd>("Ads", nullptr);
        MainScene::registerIn(tw.world.scenes());
        tw.world.scenes().loadScene(MainScene::kName);
        if (EarningBoosterManager::ins == nullptr) tw.spawn<EarningBoosterManager>("Earnings", nullptr);
        if (SpeedBoosterManager::ins == nullptr) tw.spawn<SpeedBoosterManager>("Speed", nullptr);
        ASSERT_TRUE(tw.runUntil(3, [] {
            return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar;
        }));
    }

    engine::GameObject* Find(const char* name) const { return tw.findByName(name, true); }
    bool Shown(const char* name) const {
        const engine::GameObject* object = Find(name);
        return object != nullptr && object->activeInHierarchy();
    }
    // The button on an object of that name, among active and inactive objects.
    engine::Button* ButtonNamed(const std::string& name) const {
        for (const auto& root : tw.world.roots())
            for (engine::Button* button : root->getComponentsInChildren<engine::Button>(true))
                if (button->gameObject().name == name) return button;
        return nullptr;
    }
    void Click(const char* name) {
        engine::Button* button = ButtonNamed(name);
        ASSERT_NE(button, nullptr) << name;
        touch.clickButton(*button);
    }
    // How often the analytics got this event with "Ads_Callback" = value.
    int AdEvents(const std::string& event, const std::string& value) const;

    ChosenAd* ad = nullptr;
    TouchDriver touch{tw.world};
};

inline int BonusSceneTest::AdEvents(const std::string& event, const std::string& value) const {
    int count = 0;
    for (const auto& e : tw.analytics->events)
        if (e.name == event && e.parameter == "Ads_Callback" &&
            e.value == std::variant<std::monostate, long long, std::string>(value))
            ++count;
    return count;
}
