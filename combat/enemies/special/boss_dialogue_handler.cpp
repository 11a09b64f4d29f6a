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
    if (boss == nullptr) return;
    boss->OnDodged.Add(this, &BossDialogueHandler::HandleDodged);
    boss->OnArmorBreak.Add(this, &BossDialogueHandler::HandleArmorBreak);
    boss->OnFormChanged.Add(this, &BossDialogueHandler::HandleFormChanged);
    listeningToBoss = true;
    dravikHealth = boss->ZombieHealth();
    if (ZombieHealth* health = dravikHealth.Get()) {
        health->OnDamaged.Add(this, &BossDialogueHandler::HandleDamaged);
        health->OnKilled.Add(this, &BossDialogueHandler::HandleKilled);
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
    if (info.IsDodged || std::abs(info.DamageInfo.DamageDealt) < MIN_DAMAGE) return;
    if (auto* dialogue = gameplayDialogueService.Get()) dialogue->NotifyDravikDamaged();
}

void BossDialogueHandler::HandleKilled(const Damage::ZombieDamageInfo& /*info*/) {
    if (auto* dialogue = gameplayDialogueService.Get()) dialogue->NotifyDravikKilled();
}

void BossDialogueHandler::OnDestroy() {
    if (ZombieBossBehaviour* boss = dravikBehaviour.Get(); boss != nullptr && listeningToBoss) {
        boss->OnDodged.Remove(this, &BossDialogueHandler::HandleDodged);
        boss->OnArmorBreak.Remove(this, &BossDialogueHandler::HandleArmorBreak);
        boss->OnFormChanged.Remove(this, &BossDialogueHandler::HandleFormChanged);
    }
    listeningToBoss = false;
    if (ZombieHealth* health = dravikHealth.Get()) {
        health->OnDamaged.Remove(this, &BossDialogueHandler::HandleDamaged);
        health->OnKilled.Remove(this, &BossDialogueHandler::HandleKilled);
    }
    dravikHealth = nullptr;
}

}  // namespace Grimhollow::Gameplay::Enemies
