#pragma once

// What started the running five-fold earnings booster.
enum class ENUM_RewardItems { nothing = 0, bySpine = 1, byHelicopter = 2 };
