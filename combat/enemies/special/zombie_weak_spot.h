#pragma once

#include <cstdint>

#include "combat/enemies/zombie_part.h"
#include "combat/weapons/i_bullet_hit_receiver.h"
#include "engine/animation/playback_state.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/cogwork.h"
#include "foundation/update/timer.h"

namespace Grimhollow::Gameplay::Damage {
class ZombieDamageInfo;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieRig;

// The glowing spot of the weak-spot zombie: the first bullet bursts it and stuns the zombie for a
// while of real time, so slow motion does not lengthen the stun.
class ZombieWeakSpot final : public Smeltry::Cogwork, public ZombiePart, public Weapons::IBulletHitReceiver {
    SMELTRY_TYPE(ZombieWeakSpot, Smeltry::Cogwork)

  public:
    static constexpr const char* EXPLODE_SOUND = "PLAY_ZOMBIE_WEAKSPOT_EXPLODE";

    ZombieWeakSpot();
    static void Describe(Smeltry::TypeBuilder<ZombieWeakSpot>& t);

    void HandleBulletHit(Weapons::Bullet* bullet, const Smeltry::RaycastHit& hit) override;

    Smeltry::Event<> OnWeakSpotHit;

    std::uint32_t layer = 0;
    std::uint32_t animationType = 0;
    float fadeAnimationDuration = 0.7f;
    float duration = 2.0f;
    Smeltry::Ref<Smeltry::ParticleSystem> weakSpotExplodeVfx;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // The zombie dies out of its stun: the stun ends with it, and nothing of it runs on the corpse.
    void HandleKilled(const Damage::ZombieDamageInfo& info);
    void EndStun();

    Smeltry::Ref<Smeltry::PlaybackState> stunState;
    Smeltry::Ref<ZombieRig> zombieRig;
    VORN::Utils::Timer timer;
    Smeltry::Subscriptions killSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
