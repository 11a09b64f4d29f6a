#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "core/config/dialogue_pool_id.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "foundation/update/timer.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Config {
class GameplayDialogueConfig;
}

namespace Grimhollow::Gameplay {
class CheckpointInfo;
class CombatService;
class IPlayerGunBehaviourAccessService;
class LoadoutService;
class MissionConfigAccessService;
class MissionTimerService;
class PlayerHealthService;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Gameplay {
class EndMissionService;
}

namespace Grimhollow::Gameplay::CoolShots {
class CoolShotService;
}

namespace Grimhollow::Gameplay::Services {
class PlayerStatsTrackingService;
}

namespace Grimhollow::Gameplay::Damage {
class ZombieDamageInfo;
}

namespace Grimhollow::Gameplay::Weapons {
class Gun;
}

namespace Grimhollow::Gameplay::Enemies {
class ZombieHealth;
class ZombieRig;
class ZombieScreamerBehaviour;
enum class ZombieType : std::int32_t;
}  // namespace Grimhollow::Gameplay::Enemies

namespace Grimhollow::Dialogue {

class DialogueService;

// How the run compares with the player's best: one colour after the first checkpoint, then the
// previous and the latest colour.
enum class CheckpointState : std::int32_t {
    Red = 0,
    Amber = 1,
    Green = 2,
    RedRed = 3,
    RedAmber = 4,
    RedGreen = 5,
    AmberRed = 6,
    AmberAmber = 7,
    AmberGreen = 8,
    GreenRed = 9,
    GreenAmber = 10,
    GreenGreen = 11,
};

// Makes the characters comment on a mission as it is played. It never plays a line itself: each
// gameplay event is offered with its own running chance, and a passed chance hands the event's
// pool to the line player, which may still be busy and say nothing.
class GameplayDialogueService final : public Smeltry::Object,
                                      public Sockwell::IDependencyInjectionCompleteHandler,
                                      public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(GameplayDialogueService, Smeltry::Object)

  public:
    static constexpr float RED_THRESHOLD = 1.5f;
    static constexpr float GREY_THRESHOLD = 4.0f;
    static constexpr float CHECKPOINT_BANTER_CHANCE = 0.1f;
    static constexpr float DIALOGUE_DELAY = 0.25f;
    static constexpr float PERCENTAGE_CHAIN_NEEDED = 0.7f;
    static constexpr int MINIMUM_ENEMIES_LEFT_FOR_COMBO_DIALOGUE_THRESHOLD = 4;
    static constexpr int MINIMUM_CHAIN_FOR_SUCCESS_DIALOGUE = 2;

    static constexpr DialoguePoolId OutOfTime = DialoguePoolId::OutOfTime;
    static constexpr DialoguePoolId FirstTimeWarning = DialoguePoolId::FirstTimeWarning;
    static constexpr DialoguePoolId SecondTimeWarning = DialoguePoolId::SecondTimeWarning;
    static constexpr DialoguePoolId ThirdTimeWarning = DialoguePoolId::ThirdTimeWarning;

    // The chances come from the content library's record unless one is given.
    explicit GameplayDialogueService(Config::GameplayDialogueConfig* config = nullptr);
    ~GameplayDialogueService() override;
    static void Describe(Smeltry::TypeBuilder<GameplayDialogueService>& t);

    // Offers one event: false while disabled, without a configured chance, or when the chance fails;
    // true once the chance passed, whether or not the line player was free to speak.
    bool NotifyDialogueEventOccurred(DialoguePoolId eventType);

    void NotifyFirstTimeWarning() { NotifyDialogueEventOccurred(DialoguePoolId::FirstTimeWarning); }
    void NotifySecondTimeWarning() { NotifyDialogueEventOccurred(DialoguePoolId::SecondTimeWarning); }
    void NotifyThirdTimeWarning() { NotifyDialogueEventOccurred(DialoguePoolId::ThirdTimeWarning); }
    void NotifyOutOfTime() { NotifyDialogueEventOccurred(DialoguePoolId::OutOfTime); }
    void NotifyDravikDodged() { NotifyDialogueEventOccurred(DialoguePoolId::DravikDodged); }
    void NotifyDravikHitCss() { NotifyDialogueEventOccurred(DialoguePoolId::DravikHitCss); }
    void NotifyDravikFormChanged() { NotifyDialogueEventOccurred(DialoguePoolId::DravikFormChange); }
    void NotifyDravikDamaged() { NotifyDialogueEventOccurred(DialoguePoolId::DravikHeartShot); }
    void NotifyDravikKilled();
    void NotifyZombieKilled() { NotifyDialogueEventOccurred(DialoguePoolId::ZombieKilled); }
    void NotifySpecialZombieKilled(Gameplay::Enemies::ZombieType type,
                                   const Gameplay::Damage::ZombieDamageInfo& info);

    // What the cool shots, the end of the mission, the statistics, the screamers and the player's
    // death report. Each answers one event of its source; the sources call them as they happen.
    // A cool shot started: its chain index and whether it was a gun or a style shot.
    void NotifyCssTriggered(int currentChainIndex, bool isGunOrStyleShot);
    // The slow motion ended; `fromNodeLeft` when leaving the node cut it short.
    void NotifyCssFinish(bool fromNodeLeft);
    // The mission ended: whether it was completed, set a new best, and how far off the best it was.
    void NotifyMissionEnded(bool completed, bool hasNewBestTime, float differenceToBest);
    void NotifyExplosion(int zombiesKilled);
    void NotifyProjectileShotDown();
    void NotifyProjectileHitTarget();
    // A tracked screamer stopped screaming, interrupted unless `completed`.
    void NotifyScreamStopped(bool completed);
    // The player died with `medPacksLeft` of the arcade run's med packs (ignored outside arcade runs).
    void NotifyPlayerKilled(int medPacksLeft);
    // A subscribed gun fired: an empty gun with an empty belt is remarked on.
    void NotifyGunFired(const Gameplay::Weapons::Gun& gun);

    // While set, gameplay events start no chatter line.
    bool IsDisabled() const { return isDisabled; }
    void SetIsDisabled(bool value) { isDisabled = value; }
    // No checkpoint yet, or the run is not falling behind.
    bool IsNotBadRun() const;

    CheckpointState CurrentState() const { return currentState; }
    int CurrentCheckpointNumber() const { return currentCheckpointNumber; }
    // Every event offered so far, in order, whatever its chance did.
    const std::vector<DialoguePoolId>& ReportedEvents() const { return reportedEvents; }

    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;

  private:
    // A registered zombie whose death is listened for until it dies or the session ends.
    struct TrackedZombie {
        Smeltry::Ref<Gameplay::Enemies::ZombieRig> rig;
        Smeltry::Subscription killed;
    };

    void HandleCheckpointReached(const Gameplay::CheckpointInfo& info);
    void SubscribeGuns();
    // Restarts the delay timer and offers the event when it fires.
    void OfferAfterDelay(DialoguePoolId eventType);
    void HandleCssDelayElapsed();
    void HandleZombiesRegistered(std::span<const Smeltry::Ref<Gameplay::Enemies::ZombieRig>> zombies);
    void HandleTrackedZombieKilled(const Smeltry::Ref<Gameplay::Enemies::ZombieRig>& zombie,
                                   const Gameplay::Damage::ZombieDamageInfo& info);
    // Listens for the zombie's death: as a tracked fighter when `alive`, as a special zombie of
    // `type` when `special`. A zombie registered again replaces its earlier listener.
    void TrackKill(const Smeltry::Ref<Gameplay::Enemies::ZombieRig>& zombie,
                   Gameplay::Enemies::ZombieHealth& health, bool alive, bool special,
                   Gameplay::Enemies::ZombieType type);
    void StopTrackingKill(const Smeltry::Ref<Gameplay::Enemies::ZombieRig>& zombie);
    void TrackScreamer(Gameplay::Enemies::ZombieRig& rig);
    void HandleCombatComplete();
    bool IsFallingBehind() const;
    bool IsArcadeMode() const;
    void LockKillLines();
    void BuildCheckpointTables();

    Smeltry::Ref<Gameplay::MissionTimerService> missionTimerService;
    CheckpointState currentState = CheckpointState::Red;
    int currentCheckpointNumber = 0;
    std::vector<std::map<CheckpointState, DialoguePoolId>> checkpointDialogueIdsDictionaries;
    std::map<CheckpointState, DialoguePoolId> checkpointBantersDialogueIdsDictionaries;
    Smeltry::Ref<Gameplay::CombatService> combatService;
    Smeltry::Ref<Gameplay::EndMissionService> endMissionService;
    Smeltry::Ref<Gameplay::CoolShots::CoolShotService> coolShotService;
    Smeltry::Ref<Gameplay::Services::PlayerStatsTrackingService> playerStatsTrackingService;
    std::vector<Smeltry::Ref<Gameplay::Enemies::ZombieRig>> enemiesAlive;
    Smeltry::Ref<Gameplay::IPlayerGunBehaviourAccessService> playerGunBehaviourAccessService;
    VORN::Utils::Timer dialogueDelayTimer{0.0f};
    bool hasPlayedAudioForCurrentCss = false;
    int currentChainIndex = 0;
    bool hasPlayedAudioForCurrentCombat = false;
    bool hasLastZombieTriggeredCss = false;
    int totalEnemiesOnCombat = 0;
    Smeltry::Ref<Gameplay::LoadoutService> loadoutService;
    VORN::Utils::Timer zombieSpawnDialogueDelayTimer{DIALOGUE_DELAY};
    bool stopSpawnDialogue = false;
    VORN::Utils::Timer zombieKillDialogueDelayTimer{DIALOGUE_DELAY};
    bool stopKillDialogue = false;
    std::map<Gameplay::Enemies::ZombieType, DialoguePoolId> zombieSpawnPoolIdsDictionary;
    std::map<Gameplay::Enemies::ZombieType, DialoguePoolId> zombieKilledPoolIdsActionsDictionary;
    Smeltry::Ref<DialogueService> dialogueService;
    Smeltry::Ref<Gameplay::PlayerHealthService> playerHealthService;
    Smeltry::Ref<Gameplay::MissionConfigAccessService> missionConfigAccessService;
    bool isDisabled = false;
    Smeltry::Ref<Config::GameplayDialogueConfig> gameplayDialogueConfig;
    std::vector<TrackedZombie> trackedZombies;
    std::vector<Smeltry::Ref<Gameplay::Enemies::ZombieScreamerBehaviour>> trackedScreamers;
    // The session's sources and the screamers tracked in it, heard until its services go.
    Smeltry::Subscriptions subscriptions;
    std::vector<DialoguePoolId> reportedEvents;
};

}  // namespace Grimhollow::Dialogue
