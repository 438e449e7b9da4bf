#pragma once

#include <string>

#include "engine/log.h"
#include "tests/hud/switchboard_fixture.h"

// The switchboard with every window of its table in the scene, each hidden under its layer,
// and the top bar in its level mode. Click sounds are counted from the log.
class WindowsTest : public SwitchboardTest {
  public:
    void SetUp() override {
        SwitchboardTest::SetUp();
        HudEvenetHandler& h = *hud;
        using Field = engine::GameObject* HudEvenetHandler::*;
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
        for (Field field : {&HudEvenetHandler::changeUsername,
                            &HudEvenetHandler::profileGallery,
                            &HudEvenetHandler::flagGallery,
                            &HudEvenetHandler::playServiceWindow,
                            &HudEvenetHandler::GameCenterObject,
                            &HudEvenetHandler::freeDeliveryWindow,
                            &HudEvenetHandler::nextVersionWindow,
                            &HudEvenetHandler::loginWarningWindow,
                            &HudEvenetHandler::forceMainSceneWindow})
            h.*field = Hidden("HalfWindow", half);
        engine::Log::clear();
    }

    // The top bar's mode.
    enum class Bar { level, coin, hidden };
    Bar BarMode() const {
        if (!bar->TopStatistic->activeSelf()) return Bar::hidden;
        return bar->topCoin->activeSelf() ? Bar::coin : Bar::level;
    }

    static int ClickSounds() {
        int count = 0;
        for (const auto& line : engine::Log::lines())
            if (line.find("SoundManager click sound") != std::string::npos) ++count;
        return count;
    }
};
