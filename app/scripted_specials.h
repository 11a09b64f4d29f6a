#pragma once

#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"

namespace Smeltry {
class Trellin;
}

namespace Grimhollow::Gameplay::Enemies {
class ZombieProjectile;
class ZombieRig;
class ZombieScreamerBehaviour;
class ZombieThrowingBehaviour;
}  // namespace Grimhollow::Gameplay::Enemies

namespace Grimhollow::Gameplay {

// How the runner's scripted player meets the special zombies of a fight: a thrown projectile in
// flight is shot down before anything else, then a screamer whose scream is under way or counting
// down is silenced; each scream's and each projectile's end is named in the log.
class ScriptedSpecials {
  public:
    ScriptedSpecials();
    ~ScriptedSpecials();
    ScriptedSpecials(const ScriptedSpecials&) = delete;
    ScriptedSpecials& operator=(const ScriptedSpecials&) = delete;

    // The point to shoot before the fight's usual mark, among `zombies` (the fight's): where a
    // projectile in flight will be when a round fired from `from` reaches it, else the middle of the
    // head of a living screamer that screams or is about to. False when there is neither. Logs each
    // new mark it picks.
    bool UrgentMark(std::span<const Smeltry::Ref<Enemies::ZombieRig>> zombies, const glm::vec3& from,
                    glm::vec3& mark);

  private:
    void Follow(std::span<const Smeltry::Ref<Enemies::ZombieRig>> zombies);
    bool InFlight(const glm::vec3& from, glm::vec3& mark);

    // The fight's specials, heard from the first frame they fight until their run is over.
    std::vector<Smeltry::Ref<Enemies::ZombieRig>> seen;
    std::vector<Smeltry::Ref<Enemies::ZombieScreamerBehaviour>> screamers;
    std::vector<Smeltry::Ref<Enemies::ZombieThrowingBehaviour>> throwers;
    Smeltry::Subscriptions subscriptions;
    // The projectile followed in flight and where it was last frame, to lead the shot.
    Smeltry::Ref<Enemies::ZombieProjectile> flying;
    glm::vec3 lastSeen{0.0f};
    Smeltry::Ref<Smeltry::Trellin> marked;
};

}  // namespace Grimhollow::Gameplay
