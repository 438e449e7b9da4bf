#pragma once

// The state of a speed chest; the values are stored.
enum class ENUM_boosterRewardState { notAvailable = 0, available = 1, complate = 2 };
