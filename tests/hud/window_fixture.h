/*
 * Gives window tests a hud whose window fields are filled with hidden objects and whose sounds go
 * to a recorder. The base SetUp comes first, because the rest writes into its hud and hangs the
 * windows under its layers. Tests then open and close windows through the hud and read the effects
 * back with BarMode and ClickSounds.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/audio_output.h"
#include "engine/audio_source.h"
#include "engine/log.h"
#include "hud/click_sound_fx_controller.h"
#include "hud/sound_manager.h"
#include "tests/hud/switchboard_fixture.h"

// The switchboard with every window of its table in the scene, each hidden under its layer,
// the top bar in its level mode, and the click player on a recording output with sound on.
class WindowsTest : public SwitchboardTest {
  public:
    void SetUp() override {
        SwitchboardTest::SetUp();
        // A static switch that outlives the fixture, so TearDown mutes it again for the tests that
        // follow.
        SoundManager::muteSoundFx = false;
        // Registered before the audio source and click player exist, so they find the recorder
        // whenever they look the output up.
        tw.world.services().provide<engine::AudioOutput>(output);
        engine::GameObject* click = tw.world.createObject("Click");
        click->addComponent<engine::AudioSource>();
        click->addComponent<ClickSoundFxController>();
        HudEvenetHandler& h = *hud;
        using Field = engine::GameObject* HudEvenetHandler::*;
        // Walks the fields by member pointer and gives each its own object under the complete
        // layer; the second loop does the same for the half layer. A window missing from both
        // lists gets no object here.
        for (Field field : {&HudEvenetHandler::speedXTwoWindow,
                            &HudEvenetHandler::CurrencyExchangeWindow,
                            &HudEvenetHandler::DiamondShopWindow,
                            &HudEvenetHandler::luckySpinWindow,
                            &HudEvenetHandler::tournamentWindow,
                            &HudEvenetHandler::QuestWindows,
                            &HudEvenetHandler::BoostsWindow,
                            &HudEvenetHandler::MemberWindow,
                            &HudEvenetHandler::TimeWarningWindow,
                            &HudEvenetHandler::userInfoWindow,
                            &HudEvenetHandler::freeUpgradeWindow,
                            &HudEvenetHandler::eventRewardWindow,
                            &HudEvenetHandler::restoreAccount,
                            &HudEvenetHandler::forceUpdateWindow,
                            &HudEvenetHandler::installFirstCrossObject,
                            &HudEvenetHandler::installSecondCrossObject,
                            &HudEvenetHandler::rewardBoxPage,
                            &HudEvenetHandler::LimitedTimeOfferObject,
                            &HudEvenetHandler::carExhibitionPage,
                            &HudEvenetHandler::dailyRewardsWindow})
            h.*field = Hidden("Window", complete);
        for (Field field :
             {&HudEvenetHandler::changeUsername, &HudEvenetHandler::profileGallery,
              &HudEvenetHandler::flagGallery, &HudEvenetHandler::playServiceWindow,
              &HudEvenetHandler::GameCenterObject, &HudEvenetHandler::freeDeliveryWindow,
              &HudEvenetHandler::nextVersionWindow, &HudEvenetHandler::loginWarningWindow,
              &HudEvenetHandler::forceMainSceneWindow})
            h.*field = Hidden("HalfWindow", half);
        // Comes last, so that a test searching the log does not find lines written during the
        // set-up.
        engine::Log::clear();
    }

    // The top bar's mode.
    enum class Bar { level, coin, hidden };
    Bar BarMode() const {
        // The whole bar is checked first, because the coin object's own flag says nothing while
        // the bar is off.
        if (!bar->TopStatistic->activeSelf()) return Bar::hidden;
        return bar->topCoin->activeSelf() ? Bar::coin : Bar::level;
    }

    void TearDown() override {
        SoundManager::muteSoundFx = true;
        SwitchboardTest::TearDown();
    }

    int ClickSounds() const {
        int count = 0;
        // Sounds are told apart by their clip, so others on the same output are not counted. The
        // total runs from the start of the test.
        for (const auto& sound : output->played)
            if (sound.clip == ClickSoundFxController::ins->clickFx) ++count;
        return count;
    }

    std::shared_ptr<engine::RecordingAudioOutput> output =
        std::make_shared<engine::RecordingAudioOutput>();
};
