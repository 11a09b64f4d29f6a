#pragma once

#include <vector>

#include "combat/enemies/zombie_part.h"
#include "combat/weapons/i_bullet_hit_receiver.h"
#include "engine/animation/playback_state.h"
#include "engine/async/task.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/physics/collider.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/cogwork.h"
#include "foundation/update/timer.h"

namespace Grimhollow::Gameplay::Animation {
struct AnimationEvent;
}

namespace Grimhollow::Gameplay::Damage {
class ZombieDamageInfo;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieRig;

// A pumpkin worn over a zombie's head. The first bullet into it (or its animation's callback)
// bursts it: the zombie is stunned for a while of real time, or only flinches when it lies downed.
class ZombiePumpkinHead final : public Smeltry::Cogwork,
                                public ZombiePart,
                                public Weapons::IBulletHitReceiver {
    SMELTRY_TYPE(ZombiePumpkinHead, Smeltry::Cogwork)

  public:
    static constexpr const char* PUMPKIN_ON_SOUND = "SET_ZOMBIE_PUMPKIN_HEAD_ON";
    static constexpr const char* PUMPKIN_OFF_SOUND = "SET_ZOMBIE_PUMPKIN_HEAD_OFF";
    static constexpr const char* BURST_SOUND = "PLAY_ZOMBIE_HEADSHOT_PUMPKIN";

    ZombiePumpkinHead();
    static void Describe(Smeltry::TypeBuilder<ZombiePumpkinHead>& t);

    void HandleBulletHit(Weapons::Bullet* bullet, const Smeltry::RaycastHit& hit) override;
    bool IsPumpkinDestroyed() const { return isPumpkinDestroyed; }

    float stunDuration = 2.0f;
    Smeltry::Ref<Smeltry::ParticleSystem> pumpkinExplodeVfx;
    std::vector<Smeltry::Ref<Smeltry::Trellin>> pumpkinModels;
    Smeltry::Ref<Smeltry::Collider> headCollider;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    // The zombie dies out of its stun: the stun ends with it, and nothing of it runs on the corpse.
    void HandleKilled(const Damage::ZombieDamageInfo& info);
    void HandleDestroyCallback(const Animation::AnimationEvent& event);
    void Burst();
    void React(ZombieRig& rig);
    void EndStun();
    // The collider stays one frame more, so the bullet that burst the pumpkin finishes its cast.
    Smeltry::Task<> DisableColliderNextFrame();

    Smeltry::Ref<Smeltry::PlaybackState> reactionState;
    Smeltry::Ref<ZombieRig> zombieRig;
    VORN::Utils::Timer timer;
    Smeltry::Subscriptions killSubscriptions;
    bool isPumpkinDestroyed = false;
};

}  // namespace Grimhollow::Gameplay::Enemies
