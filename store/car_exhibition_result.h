#pragma once

#include <string>

// One car of the show room: the car level it grants, its price text and its product id.
struct CarExhibitionResult {
    int car_level = 0;
    std::string price;
    std::string sku;
};
