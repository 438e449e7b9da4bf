#pragma once

// Which claim a quest row runs: a daily quest, an achievement quest or the glory quest.
enum class ENUM_questMode { dailyQuest = 0, achievementsQuest = 1, gloryQuest = 2 };
