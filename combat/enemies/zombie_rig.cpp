#include "combat/enemies/zombie_rig.h"

#include "combat/enemies/zombie_logic.h"
#include "engine/runtime/trellin.h"
#include "mission/session/loadout_service.h"

namespace Grimhollow::Gameplay::Enemies {

void ZombieRig::Describe(Smeltry::TypeBuilder<ZombieRig>& t) {
    t.Inject("loadoutService", &ZombieRig::loadoutService);
    t.Field("rigidbody", &ZombieRig::rigidbody);
    t.Field("cssFadeInDuration", &ZombieRig::cssFadeInDuration);
}

void ZombieRig::Awake() {
    logic = GetComponentInChildren<ZombieLogic>(true);
}

void ZombieRig::Start() {
    if (ZombieLogic* zombieLogic = logic.Get()) zombieLogic->AttachToRig(this);
}

void ZombieRig::SetActive() {
    if (Smeltry::Rigidbody* body = rigidbody.Get()) body->SetIsKinematic(false);
    GetTrellin()->SetActive(true);
    OnZombieSetActive.Invoke();
}

void ZombieRig::Activate() {
    OnZombieActivated.Invoke();
}

}  // namespace Grimhollow::Gameplay::Enemies
