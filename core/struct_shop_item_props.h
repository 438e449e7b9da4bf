#pragma once

#include <string>

// One step of an upgrade-step table (car discount or race earning increase).
struct STRUCT_shopItemProps {
    int index = 0;  // the step's position, set at load
    std::string name;
    int percentage = 0;
    std::string hexColor;  // six hex digits, red, green, blue
    bool isOwned = false;
    double price = 0;  // in gold

    template <class V>
    void visitFields(V&& visit) {
        visit("index", index);
        visit("name", name);
        visit("percentage", percentage);
        visit("hexColor", hexColor);
        visit("isOwned", isOwned);
        visit("price", price);
    }
};
