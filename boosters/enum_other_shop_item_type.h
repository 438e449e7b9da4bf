#pragma once

// The kind of an upgrade-tab row of the shop.
enum class ENUM_OtherShopItemType { carDiscount = 0, raceEarningIncreasement = 1 };
