#pragma once

class CongratulatonManeger;

// What the reward popup's confirm pays, by the kind and the fields the popup's opening stored.
// A feature that the scene lacks raises, and the popup's guard logs it.
class CongratulatonPayment {
  public:
    static void Pay(const CongratulatonManeger& popup);
    static void AddDiamonds(double amount);
    static void AddCoins(double amount);
    // The quest window closes and opens again, so that it shows the quest's new state.
    static void ReopenQuestWindow();

  private:
    static void PayLuckyBonus();
    static void PayTimeWrap(const CongratulatonManeger& popup);
    static void PayQuest(const CongratulatonManeger& popup);
    static void PayShop(const CongratulatonManeger& popup);
    static void PayBoosterReward(const CongratulatonManeger& popup);
    static void PayCross();
    static void PayRewardBox();
};
