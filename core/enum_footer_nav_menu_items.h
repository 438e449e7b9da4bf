#pragma once

// The tabs of the quests window's footer.
enum class ENUM_footerNavMenuItems { Quest = 1, Boosts = 2, Vip = 3 };
