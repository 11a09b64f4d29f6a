#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "combat/weapons/once_per_detonation.h"
#include "core/config/cool_shot_ability.h"
#include "core/config/cool_shot_type.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/trellin.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "foundation/tween/wait_animation.h"
#include "foundation/update/timer.h"
#include "mission/session/i_session_ended_event_receiver.h"
#include "scoring/coolshots/cool_shot_info.h"
#include "scoring/coolshots/cool_shot_service_visualiser.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Config {
class BasicCssConfig;
class CinematicCssConfig;
class CoolShotConfig;
class TimeScaleConfig;
}  // namespace Grimhollow::Config

namespace Grimhollow::Gameplay {
class IPlayerGunBehaviourAccessService;
class IPlayerTransformAccessService;
class LoadoutService;
class PlayerMovementService;
class TimeService;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Gameplay::Damage {
class ZombieDamageInfo;
}

namespace Grimhollow::Gameplay::Enemies {
class ZombieRig;
}

namespace Grimhollow::Gameplay::Weapons {
class Ammo;
}

namespace Grimhollow::Gameplay::CoolShots {

// The mission's judge of special shots and the owner of slow motion. Every bullet hit on a living
// zombie, every blast, shot-down projectile, zombie attack, stun and scripted moment is brought
// here; it decides whether slow motion starts, with which step of which chain, and announces it.
// Gun and style cool shots chain into a combo that picks later steps until the slow motion ends.
// Time is moved only through the time service and the look only through the visualiser.
class CoolShotService final : public Smeltry::Object,
                              public Sockwell::IDependencyInjectionCompleteHandler,
                              public Sockwell::IDependencyDestructionHandler,
                              public ISessionEndedEventReceiver {
    SMELTRY_TYPE(CoolShotService, Smeltry::Object)

  public:
    static constexpr float TIME_OUT_DANGER_CSS_DURATION = 5.0f;

    // Without a record (a scene opened on its own, without the content library) the service keeps a
    // default one of its own, whose empty chains start nothing.
    explicit CoolShotService(Config::CoolShotConfig* config);
    ~CoolShotService() override;
    static void Describe(Smeltry::TypeBuilder<CoolShotService>& t);

    Config::CoolShotConfig* Config() const { return config.Get(); }

    // A bullet hit on a zombie whose core health was above 0 and that was not dodging, once the
    // killing blow is known and before the damage events: always writes `HasTriggeredCss`.
    void NotifyZombieDamage(Enemies::ZombieRig* zombie, Damage::ZombieDamageInfo& info);
    void NotifyExplosion(const glm::vec3& position);
    void NotifyProjectileIntercepted(const glm::vec3& position);
    void NotifyZombieAttacking(const glm::vec3& position, bool isTutorial);
    void NotifyProjectileDanger(const glm::vec3& position);
    void NotifyPlayerStunned(const glm::vec3& position);
    void NotifyDunderkinKilled(Enemies::ZombieRig* zombie, const glm::vec3& position, float seconds,
                               bool isBonus);
    void TriggerStandeeCss(const glm::vec3& position);
    void StartTutorialDoubleTapCss(const glm::vec3& position);
    void EndTutorialDoubleTapCss();
    void EndTutorialZombieAttackCss();
    void StartCinematicCss(const glm::vec3& position, const Config::CinematicCssConfig& cinematicConfig);
    // The five-seconds-left slow motion of an arcade run, centred on `position`.
    void StartTimeoutCss(const glm::vec3& position);
    void ResetChainIndex();

    // Every round any of the player's guns fires.
    void HandleAnyGunFired(Weapons::Ammo* ammo);
    // A fired round: a shotgun's ends the double-tap highlight; the round that would complete an
    // armed double tap is watched until it stops.
    void HandleRoundFired(std::uint32_t bulletId, bool firedByShatteredGun);
    // A fired round's flight is over, hit or miss.
    void HandleRoundStopped(std::uint32_t bulletId);
    void HandleAmmoStoppedFlying(Weapons::Ammo* ammo, bool isHit);

    bool IsInSlowMotion() const { return isInSlowMotion; }
    int CurrentChainIndex() const { return currentChainIndex; }
    // The round that would complete a double tap; 0 when none is armed or its window has run out.
    std::uint32_t DoubleTapBulletId() const { return IsDoubleTapArmed() ? doubleTapBulletId : 0; }
    const CoolShotServiceVisualiser& Visualiser() const { return *visualiser; }

    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;
    // Resets the cool-shot sound and puts the game back to normal speed at once.
    void HandleSessionEnd() override;

    Smeltry::Event<const CoolShotInfo&> OnCssTriggered;
    Smeltry::Event<Enemies::ZombieRig*, float> OnDunderkinPenalty;
    Smeltry::Event<Enemies::ZombieRig*, float> OnDunderkinBonus;
    Smeltry::Event<bool> OnCssFinish;

  private:
    // One step as it will run: the authored values, softened for an apprentice.
    struct Step {
        float initTimeScale = 1.0f;
        float initTransitionDuration = 0.0f;
        float timeScale = 1.0f;
        float transitionDuration = 0.0f;
        float duration = 0.0f;
        float exitDuration = 0.0f;
        float totalTransitionDuration = 0.0f;
        float totalDuration = 0.0f;
    };

    // The chain's step for the current combo position (the first step when `fromStart`); null, with
    // an error naming the record's field, when the chain is empty.
    const Config::TimeScaleConfig* ChainStep(const Config::BasicCssConfig& css, std::string_view field,
                                             bool fromStart = false) const;
    bool TryStartByChain(const glm::vec3& position, const Config::BasicCssConfig& css, std::string_view field,
                         Config::CoolShotType type, Config::CoolShotAbility ability,
                         Enemies::ZombieRig* zombie);
    void StartSlowMotion(const glm::vec3& position, const Config::TimeScaleConfig& step,
                         Config::CoolShotType type, Config::CoolShotAbility ability,
                         Enemies::ZombieRig* zombie);
    void HandleKickedIn();
    void HandleSettled();
    void ExitSlowMotion(float duration, bool fromNodeLeft);
    void HandleExitFinished();
    void TriggerDangerCss(const glm::vec3& position, std::uint32_t cssSwitch,
                          const Config::BasicCssConfig& css, std::string_view field);
    void TriggerCancelCss(const glm::vec3& position, const Config::BasicCssConfig& css,
                          std::string_view field);
    void PlayComboBreakSound() const;
    void HandleDoubleTap(Enemies::ZombieRig* zombie, Damage::ZombieDamageInfo& info, std::uint32_t bulletId);
    void ClearDoubleTap();
    bool IsDoubleTapArmed() const { return doubleTapBulletId != 0 && doubleTapTimeWindow.IsPlaying(); }
    void HandleLeftNode();
    void HandlePause();
    void HandleResume();
    void SetCssSwitch(std::uint32_t value);
    void PostSound(std::uint32_t eventId) const;

    Smeltry::Ref<IPlayerTransformAccessService> playerTransformAccessService;
    Smeltry::Ref<IPlayerGunBehaviourAccessService> gunBehaviourAccess;
    Smeltry::Ref<TimeService> timeService;
    Smeltry::Ref<PlayerMovementService> movementService;
    Smeltry::Ref<LoadoutService> loadoutService;
    std::unique_ptr<Config::CoolShotConfig> ownedConfig;
    Smeltry::Ref<Config::CoolShotConfig> config;
    // The shotgun shell that last earned its one cool shot; its other pellets earn nothing more.
    Weapons::OncePerDetonation shatteredShot;
    std::unique_ptr<CoolShotServiceVisualiser> visualiser;
    VORN::Tween::WaitAnimation doubleTapTimeWindow{1.0f};
    VORN::Tween::WaitAnimation combatEndDelay{1.0f};
    VORN::Utils::Timer exitSlowMotionTimer{0.0f};
    Smeltry::Ref<Enemies::ZombieRig> doubleTapTargetZombie;
    Smeltry::Ref<Enemies::ZombieRig> lastKillingBlowZombie;
    Smeltry::Ref<Smeltry::Trellin> playerObject;
    int currentChainIndex = 0;
    std::uint32_t doubleTapBulletId = 0;
    // The completing round being watched until it stops; 0 for none.
    std::uint32_t watchedBulletId = 0;
    // The rounds whose stop is heard. Rounds come back from their magazine's pool shot after shot,
    // so a round once watched is listened to for good; a stop is acted on only for the watched
    // bullet.
    std::unordered_map<const Weapons::Ammo*, Smeltry::Ref<Weapons::Ammo>> heardRounds;
    Smeltry::Subscriptions roundSubscriptions;
    bool isInSlowMotion = false;
    bool isHardMode = false;
    bool isApprentice = false;
    std::uint32_t currentCssSwitch = 0;
    // The step whose transitions are under way, and what its exit does.
    Step activeStep;
    float timerExitDuration = 0.0f;
    bool exitFromNodeLeft = false;
};

}  // namespace Grimhollow::Gameplay::CoolShots
