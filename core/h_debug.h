#pragma once

#include <string>
#include <string_view>

// The game's tagged debug log: "<ClassName> --- <text>" at information level through engine::Log.
// Secrets never reach the log, whichever way a line is written (engine::Log masks every line
// with Mask once InstallMask has run): a bearer token, the value of an "Authorization" header and the
// values of password and token fields are replaced by "***" before the line is written.
class HDebug {
  public:
    // True from the start of the process; nothing changes it.
    static inline bool IsShowLog = true;

    static void Log(std::string_view ClassName, std::string_view text);
    // Makes Mask the mask of engine::Log, so that lines written there directly are masked too.
    // The first Log call does it; the programs and the test world do it at start.
    static void InstallMask();

    // The text as it is logged: "Bearer abc" -> "Bearer ***", "Authorization: x" ->
    // "Authorization: ***", "password=x", "password: x", "\"token\":\"x\"" -> the value masked.
    static std::string Mask(std::string_view text);
};
