#pragma once

// Time warps: hours of the current race income paid at once. The income already holds the
// earnings booster's factor 5 while it runs, so a warp then divides it out again.
class TimeWrap {
  public:
    static void FourHourWrap();
    static void OneDayWrap();
    static void TwoDayWrap();
    static void DaysWarp(int days);
    static void HoursWarp(float hours);
    // Pays |income| x hours x 3600 coins (the seconds in single precision) through CoinManager.
    static void AddToCoinByHour(float hours);
    // What `days` of warp would pay, for display: income x days x 86400 (its sign kept).
    static double GetCoinByDays(int days);
    // What `hours` of warp would pay now: |income| x hours x 3600, without the earnings booster.
    static double GetCoinByHours(double hours);
};
