#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
}

// The two ring pools of the finish line: the floating lap amounts and the finish particles. Each
// is built on first use with PoolSize elements and only grows, one element at a time, when the
// ring comes round and its element 0 is still showing; so laps make no objects once the pools
// are big enough for the lap rate.
class ParticlePoolManager : public engine::Behaviour {
  public:
    std::int32_t PoolSize = 20;
    std::vector<engine::GameObject*> PoolObjects;  // the lap-amount texts
    engine::GameObject* Parent = nullptr;          // their parent (rewardAmountsAfterRound)
    std::string refObject;                         // the lap-amount template
    std::vector<engine::GameObject*> PoolObjectsParticle;
    std::string refObjectParticle;  // the finish-particle template; none: no particles
    engine::GameObject* particleParent = nullptr;
    engine::Vec3 particlePosition;  // where the finish particles stand (z - 1 is applied)
    float particleDuration = 1;
    std::int32_t _curIndex = 0;
    std::int32_t _curIndexParticle = 0;
    bool IsCoinInit = false;
    bool IsParticleInit = false;

    std::string className() const override { return "ParticlePoolManager"; }

    // Shows the amount (big-number text) one unit above the position for Time seconds.
    void ShowCoinIndicator(float Time, double CoinEarning, engine::Vec3 position);
    // Shows the next finish particle for its duration.
    void ShowCoinParticle();

  private:
    engine::GameObject* MakeText();
    engine::GameObject* MakeParticle();
    // The ring step of both pools: the element to show, growing the pool when element 0 is busy.
    static std::int32_t NextIndex(std::vector<engine::GameObject*>& pool, std::int32_t& cur,
                                  const std::function<engine::GameObject*()>& grow);
    // Switches the element off; an earlier showing's timer may so end a later showing early.
    engine::Routine HideAfter(engine::Handle<engine::GameObject> element, double seconds);
};
