#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

// Puts the three tycoon cards (all-cars speed, gold exchange, offline earnings) into the shop's
// boosters tab: each with its title, level, percentages now and next, the car it asks for with
// the count on the lot, its description and buy button, and the top image of the last level.
// The cards fill themselves whenever the tab shows.
class TycoonCardsBuilder {
  public:
    static constexpr const char* kSpeedCard = "AllPlanesSpeedCard";
    static constexpr const char* kExchangeCard = "ExchangeRateCard";
    static constexpr const char* kOfflineCard = "OfflineEarningCard";

    // `tab` is the boosters tab's content, laid out 1000 x 1160 like the shop's lists.
    static void Build(engine::World& world, engine::GameObject* tab);
};
