#pragma once

// The prize of a quest: diamonds, coins, or a glory badge (the prize is then the medal index).
enum class ENUM_questPrizeType { diamond = 0, coin = 1, achiement = 2 };
