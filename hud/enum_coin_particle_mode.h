#pragma once

// Where a coin fly-in ends: the centre coin of the board or the top bar's coin counter.
enum class ENUM_coinParticleMode { centerPos = 0, topPos = 1 };
