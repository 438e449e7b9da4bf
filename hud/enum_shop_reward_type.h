#pragma once

// What a purchased or granted popup of the shop kind pays: days of time-warp coins or diamonds.
enum class ENUM_shopRewardType { TimeWrap = 0, Diamonds = 1 };
