#pragma once

#include <string>

#include "engine/behaviour.h"

// The big-sale window: the car on offer and how many come for the price of one.
class BigSaleGuiController : public engine::Behaviour {
  public:
    static constexpr int bigSaleDiamondCount = 3;

    bool IsInShop = false;
    int CarIndex = 0;
    std::string carImage;  // template path of the car's parked view
    std::string carName;
    std::string message;
    std::string broochText;

    // Fills the window for car level carIndex with the offer's car count.
    void SetBigSaleWindow(int carIndex, bool isInShop);
};
