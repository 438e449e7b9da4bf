/*
 * Turns the quest tables into the rows of the quest tab. ShowQuestTab fixes the order: the daily
 * check runs before any table is read, and lvl_Central is refreshed before the achievement rows
 * are filtered by it. The glory row must follow FillQuestItems, since both use the same list and
 * FillQuestItems empties it first. Rows come from MakeRow, and a null from it ends the method that
 * asked. AddItemToQuest adds a single row without a rebuild.
 */
#include "hud/quest_gui_controller.h"

#include <vector>

#include "core/car_repository.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/quest_repository.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "hud/daily_quest_manager.h"
#include "hud/quest_item_controller.h"
#include "hud/rank_manager.h"

namespace {

constexpr const char* kClass = "QuestGuiController";

// The filter shared by achievement and daily quests: a quest in any other status gets no row.
bool Listed(ENUM_questStatus status) {
    return status == ENUM_questStatus::available || status == ENUM_questStatus::completed;
}

}  // namespace

void QuestGuiController::Awake() {
    engine::claimSingleton(ins, this);
}

void QuestGuiController::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void QuestGuiController::ShowQuestTab() {
    if (DailyQuestManager::ins != nullptr) DailyQuestManager::ins->IsReloadDailyQuest();
    lvl_Central = CarRepository::lastFreeCar;
    FillQuestItems();
    if (QuestRepository::ins != nullptr) FillGloryQuestItems(QuestRepository::ins->CurrentGloryQuest);
    FillDailyQuestItems();
}

void QuestGuiController::FillQuestItems() {
    RemoveRows(achievementsQuestContent);
    const QuestRepository* quests = QuestRepository::ins;
    if (quests == nullptr) {
        HDebug::Log(kClass, "no QuestRepository: the quest tab has no rows");
        return;
    }
    // The next free place among the claimable rows at the top. If the second and fourth of four
    // quests are completed, they move to 0 and 1, giving the order 2, 4, 1, 3, so claimable rows
    // keep their table order.
    int claimableRows = 0;
    // A copy: a row's completed mark writes into the table.
    const std::vector<STRUCT_quest> table = quests->Quests;
    for (const STRUCT_quest& quest : table) {
        if (quest.raceType != GameManager::enumRaceType) continue;
        // With lvl_Central at 5, a quest that needs car 5 is listed and one that needs car 6 is
        // not.
        if (quest.minimumRequiredCarIndex > lvl_Central || !Listed(quest.Status)) continue;
        QuestItemController* row = MakeRow(achievementsQuestContent);
        if (row == nullptr) return;
        row->SetQuestItem(quest.Id, quest.PrizeValue, quest.RequireQuantity, quest.RequireCarIndex,
                          quest.Status, quest.nextQuest, quest.raceType);
        // The status is read from the repository again, because SetQuestItem may just have
        // reported the quest as complete; the loop's copy still holds the old status.
        if (QuestRepository::ins->GetQuestById(quest.Id).Status == ENUM_questStatus::completed)
            row->gameObject().setSiblingIndex(claimableRows++);
    }
}

void QuestGuiController::FillGloryQuestItems(ENUM_gloryRanking step) {
    if (step == ENUM_gloryRanking::i_0) return;
    // Without a RankManager the rank counts as 0, which never makes the row claimable. For a step
    // of value 10, ranks 1 to 10 qualify and 11 does not.
    const int rank = RankManager::ins != nullptr ? RankManager::ins->playerRank : 0;
    const bool claimable = GameManager::enumRaceType == ENUM_raceType::central && rank > 0 &&
                           rank <= static_cast<int>(step);
    QuestItemController* row = MakeRow(achievementsQuestContent);
    if (row == nullptr) return;
    row->SetGloryQuestItem(step, claimable ? ENUM_questStatus::completed
                                           : ENUM_questStatus::available);
}

void QuestGuiController::FillDailyQuestItems() {
    // The title stays hidden until the first listed quest turns it on, so an empty daily list has
    // no heading.
    if (dailyTitle != nullptr) dailyTitle->setActive(false);
    RemoveRows(dailyQuestContent);
    if (QuestRepository::ins == nullptr) return;
    // A copy here too: a daily row that reaches its target reports to the DailyQuestManager while
    // this loop is still running.
    const std::vector<STRUCT_quest> table = QuestRepository::ins->DailyQuest;
    for (const STRUCT_quest& quest : table) {
        if (!Listed(quest.Status)) continue;
        if (dailyTitle != nullptr) dailyTitle->setActive(true);
        QuestItemController* row = MakeRow(dailyQuestContent);
        if (row == nullptr) return;
        row->SetDailyQuestItem(quest.Id, quest.Title, quest.PrizeValue, quest.RequireQuantity,
                               quest.Status, quest.dailyMode);
    }
}

void QuestGuiController::AddItemToQuest(int id) {
    QuestRepository* quests = QuestRepository::ins;
    if (quests == nullptr) return;
    // The status changes before the quest is read, so the copy below carries the new status into
    // the row. A negative id in that copy means there is nothing to show.
    quests->ChangeQuestStatusToAvailable(id);
    const STRUCT_quest quest = quests->GetQuestById(id);
    if (quest.Id < 0) return;
    QuestItemController* row = MakeRow(achievementsQuestContent);
    if (row == nullptr) return;
    row->gameObject().setSiblingIndex(0);
    row->SetQuestItem(quest.Id, quest.PrizeValue, quest.RequireQuantity, quest.RequireCarIndex,
                      quest.Status, quest.nextQuest, quest.raceType);
}

// Gives null when the list or the template is missing, or when the made object carries no
// QuestItemController. Callers must test the result before filling the row.
QuestItemController* QuestGuiController::MakeRow(engine::GameObject* content) {
    if (content == nullptr || !world().hasTemplate(questItemTemplate)) {
        HDebug::Log(kClass, "no quest list or row template: the row is not shown");
        return nullptr;
    }
    engine::GameObject* row = world().instantiate(questItemTemplate, content);
    auto* item = row != nullptr ? row->getComponent<QuestItemController>() : nullptr;
    if (item == nullptr) HDebug::Log(kClass, "the row template has no QuestItemController");
    return item;
}

void QuestGuiController::RemoveRows(engine::GameObject* content) {
    if (content == nullptr) return;
    // Detached at once: the rows made next are the list's only children in this frame too.
    const std::vector<std::shared_ptr<engine::GameObject>> rows = content->children();
    // The loop walks a copy of the child list, because setParent takes rows out of the original.
    // The shared pointers also keep each row alive between its detaching and the destroy call.
    for (const auto& row : rows) {
        row->setActive(false);
        row->setParent(nullptr);
        row->world().destroy(row.get());
    }
}
