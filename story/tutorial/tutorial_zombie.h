#pragma once

#include <functional>

#include "engine/event/event.h"
#include "engine/object/ref.h"

namespace Grimhollow::Gameplay {
class CombatService;
}
namespace Grimhollow::Gameplay::Enemies {
class ZombieRig;
}

namespace Grimhollow::Tutorial {

// Brings a step's authored zombie into play, registered alone for the node's combat, and calls
// `killed` once when it dies; the returned subscription ends the listening.
Smeltry::Subscription SpawnTutorialZombie(Gameplay::Enemies::ZombieRig* zombie,
                                          Gameplay::CombatService* combat, const Smeltry::Object* owner,
                                          std::function<void()> killed);

}  // namespace Grimhollow::Tutorial
