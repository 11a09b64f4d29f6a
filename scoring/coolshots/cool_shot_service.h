#pragma once

#include <glm/vec3.hpp>

#include "engine/event/event.h"
#include "engine/reflect/type_macro.h"
#include "engine/runtime/object.h"
#include "engine/runtime/ref.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "mission/session/i_session_ended_event_receiver.h"
#include "scoring/coolshots/cool_shot_info.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Config {
class CoolShotConfig;
class CinematicCssConfig;
}  // namespace Grimhollow::Config

namespace Grimhollow::Gameplay {
class TimeService;
}

namespace Grimhollow::Gameplay::Damage {
class ZombieDamageInfo;
}

namespace Grimhollow::Gameplay::Enemies {
class ZombieRig;
}

namespace Grimhollow::Gameplay::CoolShots {

// Decides cool shots and their slow motion. Stands in for the cool-shot room's service: the end of
// a session already puts time back to normal speed, and the requests the mission makes of it are
// kept for whoever asks, without any slow motion yet.
class CoolShotService final : public Smeltry::Object,
                              public Sockwell::IDependencyInjectionCompleteHandler,
                              public Sockwell::IDependencyDestructionHandler,
                              public ISessionEndedEventReceiver {
    SMELTRY_TYPE(CoolShotService, Smeltry::Object)

  public:
    // What the service has been asked for, and where the last request was centred.
    struct Requests {
        int timeoutCss = 0;
        int playerStunned = 0;
        int standeeCss = 0;
        int cinematicCss = 0;
        int zombieAttacking = 0;
        int tutorialZombieAttacking = 0;
        int tutorialZombieAttackEnded = 0;
        int zombieDamage = 0;
        int explosions = 0;
        int tutorialDoubleTapCssEnded = 0;
        glm::vec3 lastPosition{0.0f};
    };

    explicit CoolShotService(Config::CoolShotConfig* config);
    static void Describe(Smeltry::TypeBuilder<CoolShotService>& t);

    Config::CoolShotConfig* Config() const { return config.Get(); }

    // The five-seconds-left danger slow motion of an arcade run, centred on `position`.
    void StartTimeoutCss(const glm::vec3& position);
    void NotifyPlayerStunned(const glm::vec3& position);
    void TriggerStandeeCss(const glm::vec3& position);
    void StartCinematicCss(const glm::vec3& position, const Config::CinematicCssConfig& cinematicConfig);

    // A hit on a living zombie that is not dodging, before its damage event; decides no cool shot
    // yet, so the hit's HasTriggeredCss stays false.
    void NotifyZombieDamage(Enemies::ZombieRig* rig, Damage::ZombieDamageInfo& info);
    // A blast reached something.
    void NotifyExplosion(const glm::vec3& position);
    // A zombie's swing begins; the tutorial's attacks use their own slow motion.
    void NotifyZombieAttacking(const glm::vec3& position, bool isTutorial);
    // The tutorial zombie whose swing started a slow motion has died.
    void EndTutorialZombieAttackCss();
    // Ends the tutorial's double-tap slow motion over its exit.
    void EndTutorialDoubleTapCss() { ++requests.tutorialDoubleTapCssEnded; }

    const Requests& ReceivedRequests() const { return requests; }

    void HandleDependencyInjectionComplete() override {}
    void HandleDependenciesDestroyed() override {}
    // Resets the cool-shot sound and puts the game back to normal speed at once.
    void HandleSessionEnd() override;

    Smeltry::Event<const CoolShotInfo&> OnCssTriggered;
    Smeltry::Event<Enemies::ZombieRig*, float> OnDunderkinPenalty;
    Smeltry::Event<Enemies::ZombieRig*, float> OnDunderkinBonus;
    Smeltry::Event<bool> OnCssFinish;

  private:
    Smeltry::Ref<TimeService> timeService;
    Smeltry::Ref<Config::CoolShotConfig> config;
    Requests requests;
};

}  // namespace Grimhollow::Gameplay::CoolShots
