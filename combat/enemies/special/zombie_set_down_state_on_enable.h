#pragma once

#include "combat/enemies/zombie_part.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::Enemies {

class ZombieRig;

// Lays the zombie down each time it is enabled, for zombies placed lying on the ground.
class ZombieSetDownStateOnEnable final : public Smeltry::Cogwork, public ZombiePart {
    SMELTRY_TYPE(ZombieSetDownStateOnEnable, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieSetDownStateOnEnable>& t);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    Smeltry::Ref<ZombieRig> zombieRig;
};

}  // namespace Grimhollow::Gameplay::Enemies
