/*
 * Translates events of the boss and its health into notifications for the gameplay dialogue
 * service. Start makes the subscriptions, and each handler then looks the service up and passes on
 * one notification, or drops it quietly when there is no service. Damage is the one event that is
 * filtered first.
 */
#include "combat/enemies/special/boss_dialogue_handler.h"

#include <cmath>

#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/special/zombie_boss_behaviour.h"
#include "combat/enemies/zombie_health.h"
#include "story/dialogue/gameplay_dialogue_service.h"

namespace Grimhollow::Gameplay::Enemies {

void BossDialogueHandler::Describe(Smeltry::TypeBuilder<BossDialogueHandler>& t) {
    t.Inject("gameplayDialogueService", &BossDialogueHandler::gameplayDialogueService);
    t.Field("dravikBehaviour", &BossDialogueHandler::dravikBehaviour);
}

void BossDialogueHandler::Start() {
    ZombieBossBehaviour* boss = dravikBehaviour.Get();
    // Without a boss nothing is subscribed and the handler stays silent.
    if (boss == nullptr) return;
    bossSubscriptions.Add(boss->OnDodged.Subscribe(this, &BossDialogueHandler::HandleDodged));
    bossSubscriptions.Add(boss->OnArmorBreak.Subscribe(this, &BossDialogueHandler::HandleArmorBreak));
    bossSubscriptions.Add(boss->OnFormChanged.Subscribe(this, &BossDialogueHandler::HandleFormChanged));
    // The boss's own events are heard even when it has no health part.
    if (ZombieHealth* health = boss->ZombieHealth()) {
        bossSubscriptions.Add(health->OnDamaged.Subscribe(this, &BossDialogueHandler::HandleDamaged));
        bossSubscriptions.Add(health->OnKilled.Subscribe(this, &BossDialogueHandler::HandleKilled));
    }
}

void BossDialogueHandler::HandleDodged() {
    if (auto* dialogue = gameplayDialogueService.Get()) dialogue->NotifyDravikDodged();
}

void BossDialogueHandler::HandleArmorBreak() {
    if (auto* dialogue = gameplayDialogueService.Get()) dialogue->NotifyDravikHitCss();
}

void BossDialogueHandler::HandleFormChanged() {
    if (auto* dialogue = gameplayDialogueService.Get()) dialogue->NotifyDravikFormChanged();
}

void BossDialogueHandler::HandleDamaged(const Damage::ZombieDamageInfo& info) {
    // The size of the damage counts, not its sign: 25 and -25 both pass, while 0.05 and -0.05 are
    // dropped. Exactly MIN_DAMAGE passes. Dodges go through HandleDodged instead.
    if (info.IsDodged || std::abs(info.DamageInfo.DamageDealt) < MIN_DAMAGE) return;
    if (auto* dialogue = gameplayDialogueService.Get()) dialogue->NotifyDravikDamaged();
}

void BossDialogueHandler::HandleKilled(const Damage::ZombieDamageInfo& /*info*/) {
    if (auto* dialogue = gameplayDialogueService.Get()) dialogue->NotifyDravikKilled();
}

}  // namespace Grimhollow::Gameplay::Enemies
