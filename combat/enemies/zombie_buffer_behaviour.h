#pragma once

#include <vector>

#include "combat/enemies/zombie_part.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay {
class LoadoutService;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieRageBehaviour;
class ZombieRig;

// The Buffer zombie's call: a while after it is activated it plays its buff animation and, part way
// through, enrages the zombies it was given. The Silence perk keeps it quiet.
class ZombieBufferBehaviour final : public Smeltry::Cogwork, public ZombiePart {
    SMELTRY_TYPE(ZombieBufferBehaviour, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieBufferBehaviour>& t);

    std::vector<Smeltry::Ref<ZombieRageBehaviour>> rageTargets;
    // Seconds of zombie time from activation to the buff.
    float buffAnimationDelay = 1.0f;
    float rageNormalizedTime = 0.4f;
    bool stationary = false;
    bool rageIncludeInactiveTargets = false;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void HandleZombieActivated();
    void TryBuff();
    void RageTargets();

    Smeltry::Ref<LoadoutService> loadoutService;
    Smeltry::Ref<ZombieRig> zombieRig;
    float buffDelayTimer = 0.0f;
    bool isSilencePerkEquipped = false;
    // The rig's activation, heard until it comes.
    Smeltry::Subscriptions activationSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
