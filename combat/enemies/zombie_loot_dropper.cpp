/*
 * On waking, the dropper looks for the zombie's logic above itself and then below, takes the
 * health and the head from it, and listens for the kill. The kill asks the loot service for one
 * drop at the head. With no logic it stays idle.
 */
#include "combat/enemies/zombie_loot_dropper.h"

#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_visual.h"
#include "engine/scene/trellin.h"
#include "mission/loot/loot_service.h"

namespace Grimhollow::Gameplay::Enemies {

void ZombieLootDropper::Describe(Smeltry::TypeBuilder<ZombieLootDropper>& t) {
    t.Inject("lootService", &ZombieLootDropper::lootService);
    t.Field("currencyDropChance", &ZombieLootDropper::currencyDropChance);
}

void ZombieLootDropper::Awake() {
    ZombieLogic* logic = GetComponentInParent<ZombieLogic>(true);
    if (logic == nullptr) logic = GetComponentInChildren<ZombieLogic>(true);
    if (logic == nullptr) return;
    health = logic->Health();
    if (ZombieVisual* visual = logic->Visual()) lootSpawnTargetTransform = visual->ZombieHeadTransform();
    if (ZombieHealth* zombie = health.Get())
        killSubscriptions.Add(zombie->OnKilled.Subscribe(this, &ZombieLootDropper::HandleKilled));
}

void ZombieLootDropper::HandleKilled(const Damage::ZombieDamageInfo&) {
    // Unsubscribing comes first, so a second kill report finds no listener and cannot roll for
    // loot again.
    killSubscriptions.Clear();
    const Smeltry::Transform* head = lootSpawnTargetTransform.Get();
    // A logic without a visual gives no head, and the drop then starts at the dropper's own
    // position.
    const glm::vec3 position = head != nullptr ? head->Position() : GetTransform()->Position();
    if (LootService* loot = lootService.Get()) loot->TrySpawnLoot(currencyDropChance, position);
}

}  // namespace Grimhollow::Gameplay::Enemies
