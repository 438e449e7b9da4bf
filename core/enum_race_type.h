#pragma once

// The kind of scene: the main game or one of the event games.
enum class ENUM_raceType { central = 0, space = 1, thunder = 2 };
