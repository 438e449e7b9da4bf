#pragma once

#include <string>
#include <string_view>

// The game's tagged debug log: "<ClassName> --- <text>" at information level through engine::Log.
// Secrets never reach the log: a bearer token, the value of an "Authorization" header and the
// values of password and token fields are replaced by "***" before the line is written.
class HDebug {
  public:
    // True from the start of the process; nothing changes it.
    static inline bool IsShowLog = true;

    static void Log(std::string_view ClassName, std::string_view text);

    // The text as it is logged: "Bearer abc" -> "Bearer ***", "Authorization: x" ->
    // "Authorization: ***", "password=x", "password: x", "\"token\":\"x\"" -> the value masked.
    static std::string Mask(std::string_view text);
};
