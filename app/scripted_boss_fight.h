#pragma once

#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/object/ref.h"

namespace Grimhollow::Gameplay {

namespace Enemies {
class ZombieRig;
}
namespace Loot {
class CollectionItemLoot;
}
namespace Targets {
class CssTriggerShootingTarget;
}

// How the runner's scripted player meets Dravik and the invitational's trophies. Dravik dodges every
// shot in his first form; only a dodge made during a cool shot opens his armour, and a head hit
// then breaks it. So the player drops the walkers at his side first, then shoots a standee, whose
// cool shot slows the world; while it runs (until an armour breaks), once his armour is open, and
// in his second form, it shoots his head. Between fights it shoots the trophies in reach.
class ScriptedBossFight {
  public:
    // With a living boss among `zombies`, `chosen` and `aim` (the head to shoot) become the mark
    // above, and the answer is false; without one they are left alone. Without a living zombie at
    // all: true, with `aim` on the nearest trophy still to collect within reach of `from`, each
    // given up after a while of misses; false when there is none.
    bool Choose(std::span<const Smeltry::Ref<Enemies::ZombieRig>> zombies, const glm::vec3& from,
                Enemies::ZombieRig*& chosen, glm::vec3& aim);

    static constexpr float kTrophyReachMetres = 15.0f;
    // About three seconds of shots at one trophy before it is left for a better angle.
    static constexpr int kFramesPerTrophy = 216;

  private:
    bool ChooseTrophy(const glm::vec3& from, glm::vec3& aim);
    // The nearest standee within reach still standing (or, with `standing` false, already down).
    static Targets::CssTriggerShootingTarget* Standee(const glm::vec3& from, bool standing);

    Smeltry::Ref<Loot::CollectionItemLoot> trophy;
    int framesOnTrophy = 0;
    std::vector<Smeltry::Ref<Loot::CollectionItemLoot>> givenUp;
    // Armours broken before the slow motion under way began.
    int breaksBeforeSlowMotion = 0;
};

}  // namespace Grimhollow::Gameplay
