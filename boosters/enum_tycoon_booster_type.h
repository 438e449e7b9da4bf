#pragma once

enum class ENUM_tycoonBoosterType { allplanesSpeed = 0, exchangeRate = 1, offlineEarning = 2 };

// The car level that the first level of each upgrade takes.
enum class ENUM_firstCarIndex { OfflineEarning = 12, AllPlanesSpeed = 13, ExchangeRate = 14 };
