#pragma once

#include <string>

// One country of the profile's country list.
struct STRUCT_Counrty {
    std::string countryName;
    int countryIndex = 0;  // also the position of the country's flag in the flag pictures

    template <class V>
    void visitFields(V&& visit) {
        visit("countryName", countryName);
        visit("countryIndex", countryIndex);
    }
};
