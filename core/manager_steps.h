#pragma once

#include <functional>
#include <string>
#include <vector>

// The three fixed lists through which GameManager loads and saves the managers' persisted state.
// Their order is the game's: the time manager measures the time away before the boosters take it
// off their countdowns, and every manager's save follows the ones it depends on.
class ManagerSteps {
  public:
    // One entry: "<Class>::<Operation>" and the call. The call answers false when its manager is
    // not in the scene; an empty call is a manager that the game does not have yet.
    struct Step {
        std::string name;
        std::function<bool()> run;
    };

    // Scene start, in this order; the caller guards each load on its own.
    static std::vector<Step> StartupLoads();
    // The one save list.
    static std::vector<Step> Saves();
    // Reloaded on resume; diamonds, the restore flag, the ad counter, the lucky-wheel charges, the
    // big sale, the tour step and the speed-chest times are not.
    static std::vector<Step> ResumeLoads();
    // The reload a scene's button may ask of the restore manager: the resume loads with the car
    // costs, diamonds and lucky-wheel charges, the speed booster loaded as at a start.
    static std::vector<Step> RestoreReloads();

    // The class part of a step name.
    static std::string ClassOf(const std::string& name);
};
