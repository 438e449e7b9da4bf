/*
 * Loads the main scene from stored values and lets a test work the speed booster window and read
 * the effect on the cars, the music, the label and the HUD timer. A test calls StartGame first: it
 * writes the prefs, loads the scene, waits until the race is under way and only then fills the
 * pointers that the helpers use.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "boosters/earning_booster_manager.h"
#include "boosters/speed_booster_button_gui.h"
#include "boosters/speed_booster_gui_manager.h"
#include "boosters/speed_booster_manager.h"
#include "boosters/speed_booster_scene_builder.h"
#include "boosters/speed_reward_controller.h"
#include "boosters/speed_reward_manager.h"
#include "core/car_repository.h"
#include "core/diamond_manager.h"
#include "core/enum_prefs_keys.h"
#include "core/main_scene.h"
#include "core/uplayer_prefs.h"
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/text.h"
#include "gameplay/car_controller.h"
#include "gameplay/race_path_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/particle_manager.h"
#include "hud/sound_manager.h"
#include "hud/window_scene_builder.h"
#include "tests/support/prefs_scene.h"

// The main scene of a player at level 5 whose best car is `highestCar`, with cars of levels 1
// and 2 racing from slots 1 and 2, both boosters idle, music on.
class BoosterSceneTest : public PrefsSceneTest {
  protected:
    static constexpr int kTourDone = 43;  // the HUD shows every button of the tour

    void StartGame(int highestCar = 3) {
        // The log echo and the mute flag are static and outlive a test, so both are set here;
        // TearDown turns the echo back on.
        engine::Log::setEchoToStderr(false);
        SoundManager::muteMusic = false;
        UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, 5);
        UplayerPrefs::SetInt(ENUM_prefsKeys::LastFreeCar, highestCar);
        UplayerPrefs::SetInt(ENUM_prefsKeys::CurrentTutorialState, kTourDone);
        // Keys are slots and values are car levels. The next entry marks the same two slots
        // undraggable, as their cars are out racing.
        UplayerPrefs::SetString(ENUM_prefsKeys::CarsInTheParkingLot, R"({"1":1,"2":2})");
        UplayerPrefs::SetString(ENUM_prefsKeys::UndraggableCarsInParkingLotIndex,
                                R"({"1":true,"2":true})");
        MainScene::registerIn(tw.world.scenes());
        tw.world.scenes().loadScene(MainScene::kName);
        // The singletons may not exist at the first check, hence the null tests before the count.
        // A failed ASSERT leaves only StartGame, so the calling test would go on with pointers
        // that may be null.
        ASSERT_TRUE(tw.runUntil(5, [] {
            return RacePathManager::ins != nullptr && RacePathManager::ins->GetCarInRace() == 2 &&
                   SpeedBoosterButtonGui::ins != nullptr;
        }));
        tw.stepFrames(2);  // the racing cars take their speeds in their first frame
        speed = SpeedBoosterManager::ins;
        earnings = EarningBoosterManager::ins;
        race = RacePathManager::ins;
        hud = HudEvenetHandler::ins;
        ASSERT_NE(speed, nullptr);
        ASSERT_NE(earnings, nullptr);
        ASSERT_NE(hud, nullptr);
        ASSERT_EQ(speed->remainingTime, 0);
        DiamondManager::quantity = 10;
    }
    void TearDown() override {
        engine::Log::setEchoToStderr(true);
        PrefsSceneTest::TearDown();
    }

    // The estimate without boosters: the racing cars' shares.
    double Base() const {
        double sum = 0;
        for (CarController* car : race->RacingCars()) sum += race->Share(car->carIndex);
        return sum;
    }
    // Whether every racing car's animator runs at `factor` times its movement speed.
    bool CarsRunAt(float factor) const {
        // The comparison is exact, so factor has to give the very same float product; 1 and 2 do
        // so without rounding. With no cars racing the answer is false, so an empty track can't
        // pass.
        for (CarController* car : race->RacingCars())
            if (car->_animator == nullptr || car->_animator->speed != car->movementSpeed * factor)
                return false;
        return !race->RacingCars().empty();
    }
    engine::GameObject* Window() const { return hud->speedXTwoWindow; }
    bool WindowShown() const { return Window()->activeInHierarchy(); }
    void Press(const char* name) const {
        // Find ignores the active state, so a button in a closed window is found and clicked too.
        engine::GameObject* object = Find(*Window(), name);
        ASSERT_NE(object, nullptr) << name;
        object->getComponent<engine::Button>()->click();
    }
    // index must lie within kChestNames and the window must already hold that chest, since a
    // reference has no null case.
    SpeedRewardController& Chest(int index) const {
        return *Find(*Window(), SpeedBoosterSceneBuilder::kChestNames[index])
                    ->getComponent<SpeedRewardController>();
    }
    // The music track playing now: 0, 1, or -1 for none.
    int MusicTrack() const {
        const SoundManager* sound = SoundManager::ins;
        if (sound == nullptr || sound->backgroundMusicSource == nullptr) return -1;
        for (std::size_t i = 0; i < sound->backgroundMusicArray.size(); ++i)
            if (sound->backgroundMusicArray[i] == sound->backgroundMusicSource->clip)
                return static_cast<int>(i);
        return -1;
    }
    // How many times the booster label showed `icon` within `seconds`.
    int LabelsShown(const std::string& icon, double seconds) {
        int shown = 0;
        bool was = false;
        // Returning false keeps runUntil going for the whole of `seconds`. Only a change from
        // hidden to shown counts: hidden, shown, shown, hidden, shown gives 2, and a label already
        // up at the first look counts as 1.
        tw.runUntil(seconds, [&] {
            const engine::GameObject* label = ParticleManager::ins->speedx2AnimLabel;
            const auto* text = label->getComponentInChildren<engine::Text>();
            const bool now = label->activeInHierarchy() && text != nullptr && text->text == icon;
            if (now && !was) ++shown;
            was = now;
            return false;
        });
        return shown;
    }
    std::string HudTimer() const {
        const SpeedBoosterButtonGui* button = SpeedBoosterButtonGui::ins;
        // An empty string means the timer is hidden, which keeps it apart from one showing 00:00.
        if (button == nullptr || !button->timer->gameObject().activeSelf()) return "";
        return button->timer->text;
    }

    // Searches depth first, starting with node itself, so among objects of the same name the first
    // in that order wins.
    static engine::GameObject* Find(engine::GameObject& node, const std::string& name) {
        if (node.name == name) return &node;
        for (const auto& child : node.children())
            if (engine::GameObject* found = Find(*child, name)) return found;
        return nullptr;
    }

    SpeedBoosterManager* speed = nullptr;
    EarningBoosterManager* earnings = nullptr;
    RacePathManager* race = nullptr;
    HudEvenetHandler* hud = nullptr;
};
