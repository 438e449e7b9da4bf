#pragma once

// What a daily quest counts: rewarded ads watched, or merges.
enum class ENUM_dailyMode { watchedAds = 0, drovalen = 1 };
