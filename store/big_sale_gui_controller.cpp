/*
 * Fills the sale window's texts from the car's data and the offer size that
 * BigSaleManager::ShouldShowBigSale has to set beforehand.
 */
#include "store/big_sale_gui_controller.h"

#include "core/car_repository.h"
#include "store/big_sale_manager.h"

void BigSaleGuiController::SetBigSaleWindow(int carIndex, bool isInShop) {
    const STRUCT_car car = CarRepository::GetCarByIndex(carIndex);
    const int count = BigSaleManager::ins != nullptr ? BigSaleManager::ins->GetCarCount() : 0;
    carImage = car.isometricView;
    carName = car.name;
    broochText = "x" + std::to_string(count);
    // The bought car is part of the count: 4 cars give "x4" and 3 free ones.
    message = "Buy <color=#24DCFE> 1 </color> get <color=#24DCFE> " + std::to_string(count - 1) +
              " </color> free!";
    IsInShop = isInShop;
    CarIndex = carIndex;
}
