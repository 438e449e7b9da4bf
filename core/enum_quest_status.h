#pragma once

// The state of a quest: offered or not, goal reached with the reward still to take, reward taken.
enum class ENUM_questStatus { notAvailable = 0, available = 1, completed = 2, done = 3 };
