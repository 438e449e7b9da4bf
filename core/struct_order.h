#pragma once

// One row of the car-order table; row r applies while the highest unlocked car level is r + 1.
struct STRUCT_order {
    int gift = 0;        // car level that the random and bonus boxes bring
    int percentage = 0;  // carried, not used
    int button = 0;      // car level offered on the main buy button

    template <class V>
    void visitFields(V&& visit) {
        visit("gift", gift);
        visit("percentage", percentage);
        visit("button", button);
    }
};
