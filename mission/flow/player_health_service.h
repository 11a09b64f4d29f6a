#pragma once

#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/trellin.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "foundation/update/timer.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay {

class EndMissionService;
class IPlayerInputConsumerAccessService;
class IPlayerTransformAccessService;

// The player's hit points: one hit kills, with a short real-time invincibility after every hit.
// Death takes the player's input away, fades the view through red to black and ends the mission.
class PlayerHealthService final : public Smeltry::Object,
                                  public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(PlayerHealthService, Smeltry::Object)

  public:
    static constexpr int STARTING_HITPOINTS = 1;
    static constexpr float INVINCIBILITY_TIME = 2.0f;

    PlayerHealthService();
    static void Describe(Smeltry::TypeBuilder<PlayerHealthService>& t);

    // One zombie hit. Ignored while invincible or once dead; the death's fade runs on by itself.
    void TakeDamage();

    int CurrentHitPoints() const { return currentHitPoints; }
    bool IsPlayerDead() const { return currentHitPoints <= 0; }
    bool IsPlayerAlive() const { return currentHitPoints > 0; }
    bool IsInvincible() const { return invincibilityTimer.IsRunning(); }

    // Takes the player rig's object, on which the player's sounds play.
    void HandleDependencyInjectionComplete() override;

    Smeltry::Event<> OnPlayerKilled;

  private:
    void Die();
    Smeltry::Task<> FadeOutOnDeath();

    Smeltry::Ref<IPlayerTransformAccessService> playerTransformAccessService;
    Smeltry::Ref<EndMissionService> endMissionService;
    Smeltry::Ref<IPlayerInputConsumerAccessService> playerInputConsumerAccessService;
    int currentHitPoints = STARTING_HITPOINTS;
    Smeltry::Ref<Smeltry::Trellin> player;
    VORN::Utils::Timer invincibilityTimer;
};

}  // namespace Grimhollow::Gameplay
