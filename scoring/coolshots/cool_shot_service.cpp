#include "scoring/coolshots/cool_shot_service.h"

#include "core/config/cool_shot_config.h"
#include "core/config/wise_ids.h"
#include "engine/audio/audio_engine.h"
#include "engine/reflect/type_registry.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay::CoolShots {

CoolShotService::CoolShotService(Config::CoolShotConfig* coolShotConfig) : config(coolShotConfig) {}

void CoolShotService::Describe(Smeltry::TypeBuilder<CoolShotService>& t) {
    t.Inject("timeService", &CoolShotService::timeService);
}

void CoolShotService::StartTimeoutCss(const glm::vec3& position) {
    ++requests.timeoutCss;
    requests.lastPosition = position;
}

void CoolShotService::NotifyPlayerStunned(const glm::vec3& position) {
    ++requests.playerStunned;
    requests.lastPosition = position;
}

void CoolShotService::TriggerStandeeCss(const glm::vec3& position) {
    ++requests.standeeCss;
    requests.lastPosition = position;
}

void CoolShotService::StartCinematicCss(const glm::vec3& position, const Config::CinematicCssConfig&) {
    ++requests.cinematicCss;
    requests.lastPosition = position;
}

void CoolShotService::NotifyZombieDamage(Enemies::ZombieRig* /*rig*/, Damage::ZombieDamageInfo& /*info*/) {
    ++requests.zombieDamage;
}

void CoolShotService::NotifyExplosion(const glm::vec3& position) {
    ++requests.explosions;
    requests.lastPosition = position;
}

void CoolShotService::NotifyZombieAttacking(const glm::vec3& position, bool isTutorial) {
    ++(isTutorial ? requests.tutorialZombieAttacking : requests.zombieAttacking);
    requests.lastPosition = position;
}

void CoolShotService::EndTutorialZombieAttackCss() {
    ++requests.tutorialZombieAttackEnded;
}

void CoolShotService::HandleSessionEnd() {
    Smeltry::AudioEngine::PostEvent(WiseIds::EVENTS::CSS_RESET);
    if (TimeService* time = timeService.Get()) time->TransitionToTimeScale(1.0f, 0.0f);
}

}  // namespace Grimhollow::Gameplay::CoolShots
