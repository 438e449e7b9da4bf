#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/encrypted_prefs_store.h"
#include "core/game_manager.h"
#include "core/uplayer_prefs.h"
#include "tests/support/fake_local_notifications.h"
#include "tests/support/test_world.h"

// A headless scene with one GameManager whose load, save and resume lists can be replaced by
// probes that record their calls; nothing else of the game is in it unless a test adds it.
class GameManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UplayerPrefs::Configure(*tw.settings);
        GameManager::enumRaceType = ENUM_raceType::central;
        notifications = std::make_shared<FakeLocalNotifications>();
        tw.world.services().provide<engine::LocalNotifications>(notifications);
    }

    void TearDown() override {
        UplayerPrefs::Layer().ForgetConfiguration();
        GameManager::enumRaceType = ENUM_raceType::central;
    }

    GameManager* SpawnManager() { return tw.spawn<GameManager>("GameManager", nullptr); }

    // Steps that record "<name>" into `calls`, and the game time of each call into `times`.
    std::vector<ManagerSteps::Step> Probes(std::initializer_list<const char*> names) {
        std::vector<ManagerSteps::Step> steps;
        for (const char* name : names) {
            steps.push_back({name, [this, n = std::string(name)] {
                                 calls.push_back(n);
                                 times.push_back(tw.world.time().time);
                                 return true;
                             }});
        }
        return steps;
    }

    // Replaces all three lists with one probe each, named after its list.
    void ProbeAllLists(GameManager* gm) {
        gm->startupLoads = Probes({"load"});
        gm->saves = Probes({"save"});
        gm->resumeLoads = Probes({"resume"});
    }

    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& c : calls) n += c == name;
        return n;
    }

    TestWorld tw;
    std::shared_ptr<FakeLocalNotifications> notifications;
    std::vector<std::string> calls;
    std::vector<double> times;
};
