#pragma once

// The coins in the speed booster's three chests for one car level (row k is car level k + 1).
struct STRUCT_speedReward {
    double first_gift = 0;
    double second_gift = 0;
    double third_gift = 0;

    template <class V>
    void visitFields(V&& visit) {
        visit("first_gift", first_gift);
        visit("second_gift", second_gift);
        visit("third_gift", third_gift);
    }
};
