#pragma once

#include <cstdint>
#include <optional>

#include "combat/damage/body_part_type.h"
#include "combat/enemies/zombie_part.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::Damage {
class ZombieDamageInfo;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieHealth;
class ZombieRig;

// The flinch of a zombie hit by a bullet: the hit part's reaction on its layer, until it dies.
class ZombieHitReactionBehaviour final : public Smeltry::Cogwork, public ZombiePart {
    SMELTRY_TYPE(ZombieHitReactionBehaviour, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieHitReactionBehaviour>& t);

    // The reaction of a part; none for the weak point. ArgumentOutOfRangeException for anything else.
    static std::optional<std::uint32_t> GetAnimationType(Damage::BodyPartType bodyPartType);

    std::uint32_t layer = 0;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void HandleDamaged(const Damage::ZombieDamageInfo& info);
    void HandleKilled(const Damage::ZombieDamageInfo& info);

    Smeltry::Ref<ZombieRig> zombieRig;
    // The hits, heard until the kill.
    Smeltry::Subscriptions damageSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
