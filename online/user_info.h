#pragma once

#include <string>

// One row of a leaderboard as the server sends it; every field is text.
struct UserInfo {
    std::string total_coin_quantity;
    std::string user_name;
    std::string uuid;
    std::string avatar;
    std::string location;
};
