#pragma once

namespace engine {

class Collider;

// Mixin for behaviours that hear the contacts of their object's colliders. A contact exists
// between two active colliders of different objects whose shapes overlap and of which at least
// one is a trigger. OnTriggerEnter comes in the first frame of a contact, OnTriggerStay in every
// later frame while it lasts; a contact that ends and begins again enters again. Both objects of
// a contact hear it, each with the other's collider. Evaluated once a frame before Update.
class TriggerHandler {
  public:
    virtual ~TriggerHandler() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
};

}  // namespace engine
