/*
 * Builds the column of race-seat signs and keeps its lights and its "(lit/count)" text in step
 * with the number of racing cars. GenerateACompleteStatistic tears the column down and makes it
 * anew; between rebuilds TurnOnLastSign and TurnOffLastSign move `lastTurnedOnIndex` by one seat
 * at a time. Signs below that index are lit, the rest are off or belong to the running light, a
 * routine that repaints the whole column and so must be stopped before a seat is lit. Sign
 * painting goes through SetLook, which keeps `looks_` parallel to `signs`.
 */
#include "gameplay/race_path_limitation_manager.h"

#include <algorithm>
#include <cmath>

#include "core/common_functions.h"
#include "core/level_manager.h"
#include "core/level_repository.h"
#include "core/parents_repository.h"
#include "core/race_earning_increase_repository.h"
#include "core/struct_level.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/singleton.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "gameplay/race_path_manager.h"
#include "store/member_ship_manager.h"

namespace {

// A 256th lit sign would wrap the counter to 0, which reads as no car racing.
constexpr int kMaxSigns = 255;  // the column's counter is 8 bits wide

// The player's level row; level 1's row in a scene without a level manager.
STRUCT_level CurrentLevel() {
    // Returns a copy, so a rebuild works on one fixed row. With neither a manager nor any level
    // rows the fallback is a single sign.
    if (LevelManager::ins != nullptr) return LevelManager::ins->currentLevel;
    if (LevelRepository::ins != nullptr && !LevelRepository::ins->levels.empty())
        return LevelRepository::ins->GetLevelByIndex(1);
    STRUCT_level level;
    level.index = 1;
    level.signs = 1;
    return level;
}

// The picture of a sign that shows its look: its first visible renderer (the frame that gives
// the sign its height may be invisible).
engine::SpriteRenderer* Light(const engine::GameObject& sign) {
    const auto pictures = sign.getComponentsInChildren<engine::SpriteRenderer>(true);
    for (auto* picture : pictures)
        if (picture->visible) return picture;
    return pictures.empty() ? nullptr : pictures.front();
}

}  // namespace

void RacePathLimitationManager::Awake() {
    // A losing instance must leave here, or it would start a second column.
    if (!engine::claimSingleton(ins, this)) return;
    if (world().hasTemplate(singleSign)) {
        // Measured on a throw-away copy: the template is data, not an object of the scene.
        engine::GameObject* probe = world().instantiate(singleSign, &gameObject());
        if (const auto* picture = probe->getComponentInChildren<engine::SpriteRenderer>(true))
            heightOfSingleSign = picture->bounds().height;
        world().destroy(probe);
    } else {
        engine::Log::write(className(), "no sign template \"" + singleSign + "\"");
    }
    // Started after the measuring, because the build spaces the signs by `heightOfSingleSign`;
    // without a template that height keeps its initial 0.
    StartRoutine(FirstBuild());
}

void RacePathLimitationManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

engine::Routine RacePathLimitationManager::FirstBuild() {
    co_await engine::wait::seconds(kFirstBuildDelay);
    GenerateACompleteStatistic(false);
}

// The running light goes first, since it paints through `signs`. Both lists are emptied with the
// parent's destruction so that no index leads to a destroyed sign.
void RacePathLimitationManager::DestroyColumn() {
    StopRunningLight();
    if (SignsParent != nullptr) world().destroy(SignsParent);
    SignsParent = nullptr;
    signs.clear();
    looks_.clear();
    if (InstantiatedStatistic != nullptr) world().destroy(InstantiatedStatistic);
    InstantiatedStatistic = nullptr;
}

void RacePathLimitationManager::GenerateACompleteStatistic(bool isForLevelUp) {
    const STRUCT_level level = CurrentLevel();
    currentLevelIndex = level.index;
    levelSignCount = level.signs;
    lastTurnedOnIndex = 0;
    DestroyColumn();

    // Sets the lit look before any sign is made, so the relighting at the end already uses the
    // current step's look.
    if (RaceEarningIncreaseRepository::ins != nullptr)
        ChangeFlagAndSignsColor(RaceEarningIncreaseRepository::ins->GetCurrenItem().index);

    engine::GameObject* parents =
        ParentsRepository::ins != nullptr ? &ParentsRepository::ins->gameObject() : nullptr;
    SignsParent = world().createObject("Sign Parent", parents);
    // The parent stands at the origin while the signs are placed, so moving it later shifts the
    // whole column by exactly the start point's offset.
    SignsParent->setWorldPosition({0, 0, 0});
    int count = levelSignCount + (MemberShipManager::IsMember() ? kMemberExtraSigns : 0);
    // Clamped after the member's extra signs are added, so the total respects the limit; a
    // negative count gives an empty column.
    count = std::clamp(count, 0, kMaxSigns);
    engine::Vec3 at = gameObject().worldPosition();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* sign = world().instantiate(singleSign, SignsParent);
        sign->name = "Sign " + std::to_string(i);
        sign->setWorldPosition(at);
        signs.push_back(sign);
        // Both lists grow before SetLook, which checks the index against `signs` and then writes
        // `looks_`. The -1 is replaced at once by 0.
        looks_.push_back(-1);
        SetLook(i, 0);
        at.y -= heightOfSingleSign - 0.5f;
    }
    // The downward shift is half a sign height for each whole pair of signs: 5 signs give
    // floor(2.5) = 2, which is one full height.
    if (startPointTransform != nullptr) {
        const engine::Vec3 start = startPointTransform->worldPosition();
        SignsParent->setWorldPosition(
            {start.x, start.y - 0.5f * heightOfSingleSign * std::floor(count / 2.0f), start.z});
    }

    // Read after the parent has moved, or the text would stay where the column was first laid out.
    engine::Vec3 textAt = signs.empty() ? SignsParent->worldPosition() : signs[0]->worldPosition();
    textAt.x -= 0.217f;
    textAt.y -= heightOfSingleSign + 0.163f;
    if (world().hasTemplate(statisticTemplate)) {
        InstantiatedStatistic = world().instantiate(statisticTemplate, racePathStatistic);
        InstantiatedStatistic->setWorldPosition(textAt);
    }
    RewriteText();

    if (count >= kRunningLightMinSigns)
        StartRunningLight();
    else
        StopRunningLight();
    if (!isForLevelUp) return;
    const int racing = RacePathManager::ins != nullptr ? RacePathManager::ins->GetCarInRace() : 0;
    // TurnOnLastSign stops the running light just started, so the sweep survives only if no car
    // races. The cap at `count` covers a column with fewer seats than racing cars.
    for (int i = 0; i < std::min(racing, count); ++i) TurnOnLastSign();
}

// With 6 signs and 2 lit, 4 seats are free. Until the first build there are no signs, so the
// answer is 0.
int RacePathLimitationManager::GetRacePathCapacity() const {
    return SignCount() - lastTurnedOnIndex;
}

void RacePathLimitationManager::TurnOnLastSign() {
    StopRunningLight();
    if (lastTurnedOnIndex >= SignCount()) {
        engine::Log::write(className(), "no free race seat to light; the seats stay full");
        return;
    }
    // The stopped sweep can leave lit and half-lit signs anywhere, so the signs from the first
    // free seat down are cleared before that seat is lit.
    for (int i = lastTurnedOnIndex; i < SignCount(); ++i) SetLook(i, 0);
    SetLook(lastTurnedOnIndex, 1);
    ++lastTurnedOnIndex;
    RewriteText();
}

void RacePathLimitationManager::TurnOffLastSign() {
    if (lastTurnedOnIndex > 0) --lastTurnedOnIndex;
    // The sweep waits kRunningLightWait before it paints, so the seat freed below is switched off
    // ahead of it.
    if (lastTurnedOnIndex == 0 && SignCount() > 3) StartRunningLight();
    SetLook(lastTurnedOnIndex, 0);
    RewriteText();
}

// Changes the look table, not the column: signs already lit keep their old look until SetLook
// paints them again. The flag's colour comes from the repository's current step rather than from
// `index`, so that step must be set before the call.
void RacePathLimitationManager::ChangeFlagAndSignsColor(int index) {
    if (index < 0) return;
    if (index < static_cast<int>(allSprites.size()))
        signSprite[1] = allSprites[index];
    else
        engine::Log::write(className(),
                           "no lit sign look for race-earning step " + std::to_string(index));
    if (endPointFlag == nullptr || RaceEarningIncreaseRepository::ins == nullptr) return;
    const auto rgb = CommonFunctions::GetRgbFromHex(
        RaceEarningIncreaseRepository::ins->GetCurrenItem().hexColor);
    endPointFlag->color = {rgb[0] / 255, rgb[1] / 255, rgb[2] / 255, 1};
}

std::string RacePathLimitationManager::StatisticText() const {
    return "(" + std::to_string(lastTurnedOnIndex) + "/" + std::to_string(SignCount()) + ")";
}

int RacePathLimitationManager::SignLook(int sign) const {
    if (sign < 0 || sign >= static_cast<int>(looks_.size())) return -1;
    return looks_[sign];
}

void RacePathLimitationManager::SetLook(int sign, int look) {
    // Positions outside the column (the running light starts and ends beyond it) light nothing.
    if (sign < 0 || sign >= SignCount()) return;
    looks_[sign] = look;
    if (auto* picture = Light(*signs[sign])) {
        picture->sprite = signSprite[look].sprite;
        picture->color = signSprite[look].color;
    }
}

void RacePathLimitationManager::RewriteText() {
    if (InstantiatedStatistic == nullptr) return;
    if (auto* text = InstantiatedStatistic->getComponentInChildren<engine::SpriteRenderer>(true))
        text->label = StatisticText();
}

// Stopping first keeps two sweeps from painting the same column.
void RacePathLimitationManager::StartRunningLight() {
    StopRunningLight();
    SignAnimationCorutine = StartRoutine(RunningLight());
}

void RacePathLimitationManager::StopRunningLight() {
    SignAnimationCorutine.stop();
    SignAnimationCorutine = {};
}

engine::Routine RacePathLimitationManager::RunningLight() {
    co_await engine::wait::seconds(kRunningLightWait);
    // Tested only between sweeps; a car that starts mid-sweep ends the routine through its handle
    // instead.
    while (lastTurnedOnIndex == 0) {
        const int count = SignCount();
        // Starting and ending outside the column lets the light slide in and out. With 4 signs, i
        // runs from -2 to 6: at -1 only sign 0 is half-lit, at 0 it is lit with sign 1 half-lit,
        // at 4 only sign 3 is half-lit, and at -2, 5 and 6 all are off. That makes 9 steps of 0.15
        // s, or 1.35 s a sweep.
        for (int i = -2; i <= count + 2; ++i) {
            for (int k = 0; k < count; ++k) SetLook(k, 0);
            SetLook(i - 1, 2);
            SetLook(i + 1, 2);
            SetLook(i, 1);
            co_await engine::wait::seconds(kRunningLightStep);
        }
    }
}
