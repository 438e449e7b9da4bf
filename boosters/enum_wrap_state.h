#pragma once

// The time-warp choice of the boost window.
enum class ENUM_wrapState { _4h = 0, _24h = 1, _48h = 2, _xh = 3 };
