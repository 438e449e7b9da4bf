#pragma once

// A time left: whole hours (not limited to 24), minutes and seconds.
struct STRUCT_timeElement {
    int H = 0;
    int M = 0;  // 0 to 59
    int S = 0;  // 0 to 59

    bool operator==(const STRUCT_timeElement&) const = default;
};
