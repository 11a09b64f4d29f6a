#pragma once

#include "combat/enemies/zombie_data.h"
#include "engine/event/event.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type_registry.h"
#include "engine/runtime/cogwork.h"
#include "engine/runtime/ref.h"

namespace Grimhollow::Gameplay {
class LoadoutService;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieLogic;

// One zombie placed in a mission scene, the root of its parts. It owns the data they share and
// carries the zombie on and off the stage. The AI, animation, voice and the zombie's own clock join
// it with the weapons room; until then bringing a zombie into play shows it and wakes its body.
class ZombieRig : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieRig, Smeltry::Cogwork)

  public:
    static constexpr float SMALL_GUY_SIZE_MODIFIER = 0.75f;

    static void Describe(Smeltry::TypeBuilder<ZombieRig>& t);

    ZombieData& Data() { return data; }
    const ZombieData& Data() const { return data; }
    // The first logic among the rig's children, taken when the rig is created.
    ZombieLogic* Logic() const { return logic.Get(); }
    Smeltry::Rigidbody* Rigidbody() const { return rigidbody.Get(); }
    float CssFadeInDuration() const { return cssFadeInDuration; }

    // Brings a parked zombie into play: its body turns dynamic and its object is shown.
    void SetActive();
    // Lets the zombie start acting.
    void Activate();
    // Parks the zombie's sounds; the caller then hides it.
    void Cleanup() {}

    Smeltry::Event<> OnZombieSetActive;
    Smeltry::Event<> OnZombieActivated;

    Smeltry::Ref<Smeltry::Rigidbody> rigidbody;
    // Seconds of the slow-motion fade-in after activation.
    float cssFadeInDuration = 2.0f;

  protected:
    void Awake() override;
    void Start() override;

  private:
    Smeltry::Ref<LoadoutService> loadoutService;
    ZombieData data;
    Smeltry::Ref<ZombieLogic> logic;
};

}  // namespace Grimhollow::Gameplay::Enemies
