#pragma once

#include "engine/behaviour.h"

// The membership window; the HUD keeps a reference to it.
class MemberShipGuiController : public engine::Behaviour {};
