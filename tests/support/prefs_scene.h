#pragma once

#include <gtest/gtest.h>

#include "core/encrypted_prefs_store.h"
#include "core/game_manager.h"
#include "core/uplayer_prefs.h"
#include "tests/support/test_world.h"

// A headless world whose preference store is configured with the shipped settings, in the main
// game; the kind of scene and the store configuration are put back afterwards.
class PrefsSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UplayerPrefs::Configure(*tw.settings);
        GameManager::enumRaceType = ENUM_raceType::central;
    }
    void TearDown() override {
        UplayerPrefs::Layer().ForgetConfiguration();
        GameManager::enumRaceType = ENUM_raceType::central;
    }

    TestWorld tw;
};
