#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "combat/enemies/special/scream_action.h"
#include "combat/enemies/zombie_part.h"
#include "engine/animation/playback_state.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Grimhollow::Gameplay {
class LoadoutService;
}

namespace Grimhollow::Gameplay::Animation {
class AnimationGroup;
struct AnimationEvent;
}  // namespace Grimhollow::Gameplay::Animation

namespace Grimhollow::Gameplay::Damage {
class ZombieDamageInfo;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieActivationBehaviour;
class ZombieHealth;
class ZombieMotor;
class ZombieRig;

// The screamer calls in more zombies. Once it has the player in its sights it works through its
// screams in order: it waits each one's delay, screams, and a scream that runs to its end spawns
// its group from the encounter. A head shot during a scream cuts it off, and the same scream is
// tried again from its full delay.
class ZombieScreamerBehaviour final : public Smeltry::Cogwork,
                                      public ZombiePart,
                                      public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(ZombieScreamerBehaviour, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieScreamerBehaviour>& t);

    void HandleDependencyInjectionComplete() override;

    // The scream under way or waiting its delay; none once the list is done.
    const ScreamAction* CurrentScream() const { return currentScream ? &*currentScream : nullptr; }
    Smeltry::PlaybackState* ScreamAnimationState() const { return screamAnimationState.Get(); }
    std::size_t ScreamsLeft() const { return screamData.size(); }

    // When the scream animation reaches its scream.
    Smeltry::Event<Smeltry::PlaybackState*, ScreamType> OnScreamStart;
    // True after a completed scream, false after a head shot cut it off.
    Smeltry::Event<bool> OnScreamStop;

    Smeltry::Ref<ZombieActivationBehaviour> zombieActivationBehaviour;
    Smeltry::Ref<ZombieMotor> zombieMotor;
    Smeltry::Ref<ZombieHealth> zombieHealth;
    Smeltry::Ref<NavNodes::Actions::CombatEncounter> combatEncounter;
    Smeltry::Ref<Smeltry::ParticleSystem> screamParticle;
    std::vector<ScreamAction> screamData;
    std::uint32_t animationLayer;

    ZombieScreamerBehaviour();

  protected:
    void Awake() override;
    void Update() override;

  private:
    void HandlePlayerTargeted();
    void SelectScream();
    void HandleScreamBegin(const Animation::AnimationEvent& event);
    void HandleScreamEnd(const Animation::AnimationEvent& event);
    void HandleDamagedDuringScream(const Damage::ZombieDamageInfo& info);
    void HandleKilled(const Damage::ZombieDamageInfo& info);
    void StopParticle();

    Smeltry::Ref<LoadoutService> loadoutService;
    Smeltry::Ref<ZombieRig> zombieRig;
    Smeltry::Ref<Animation::AnimationGroup> screamAnimationGroup;
    Smeltry::Ref<Smeltry::PlaybackState> screamAnimationState;
    std::optional<ScreamAction> currentScream;
    float screamDelayTimer = 0.0f;
    int currentMoveIndex = 0;
    bool isSilencePerkEquipped = false;
    // The kill; the first target, heard once; the hits while a scream lasts.
    Smeltry::Subscriptions killSubscriptions;
    Smeltry::Subscriptions targetSubscriptions;
    Smeltry::Subscriptions headShotSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
