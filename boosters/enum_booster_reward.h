#pragma once

// What a coin-reward popup pays for.
enum class ENUM_boosterReward { freeDelivery = 0, speedBooster = 1 };
