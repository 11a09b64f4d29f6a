/*
 * Keeps what a zombie carries in step with the health of its limbs. On waking, ZombieSockets hands
 * the health found above it to its three slots, and each slot listens for a depleted pool. When
 * the pool of its own body part empties, the slot lets go of its item along the damage direction.
 */
#include "combat/enemies/zombie_sockets.h"

#include "combat/damage/body_part.h"
#include "combat/enemies/zombie_health.h"
#include "engine/object/exceptions.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

void ZombieSocket::Describe(Smeltry::TypeBuilder<ZombieSocket>& t) {
    t.Field("parentBodyPart", &ZombieSocket::parentBodyPart);
}

// Clearing first keeps a repeated call from hearing the same health twice; a null health leaves
// the slot deaf.
void ZombieSocket::Initialize(ZombieHealth* zombieHealth) {
    depletedSubscriptions.Clear();
    if (zombieHealth != nullptr)
        depletedSubscriptions.Add(
            zombieHealth->OnHealthPoolDepleted.Subscribe(this, &ZombieSocket::HandleHealthPoolDepleted));
}

void ZombieSocket::AddItem(ISocketableObject* item, Damage::BodyPartType bodyPart) {
    currentItem = item;
    // The slot takes on the part it was filled for, and depletion is matched against this value.
    parentBodyPart = bodyPart;
    if (item != nullptr) item->AttachToSocket(this);
}

void ZombieSocket::HandleHealthPoolDepleted(const Damage::ZombieDamageInfo& info) {
    const Damage::BodyPart* part = info.BodyPart;
    if (part == nullptr || part->BodyPartType() != parentBodyPart) return;
    ISocketableObject* item = currentItem.Get();
    if (item == nullptr) return;
    // The slot is emptied and stops listening before the item is told, so the item finds it
    // already free. A slot without an item returns earlier and keeps listening.
    currentItem = nullptr;
    depletedSubscriptions.Clear();
    item->RemoveFromSocket(info.DamageDirection);
}

void ZombieSockets::Describe(Smeltry::TypeBuilder<ZombieSockets>& t) {
    t.Field("rightHandSocket", &ZombieSockets::rightHandSocket);
    t.Field("leftHandSocket", &ZombieSockets::leftHandSocket);
    t.Field("headSocket", &ZombieSockets::headSocket);
}

void ZombieSockets::Awake() {
    ZombieHealth* health = GetComponentInParent<ZombieHealth>(true);
    for (ZombieSocket* socket : {rightHandSocket.Get(), leftHandSocket.Get(), headSocket.Get()}) {
        if (socket != nullptr) socket->Initialize(health);
    }
}

void ZombieSockets::AddItem(Damage::BodyPartType bodyPart, ISocketableObject* item) {
    ZombieSocket* socket = GetSocket(bodyPart);
    // An unassigned socket ignores the item, whereas an unsupported part has already thrown in
    // GetSocket.
    if (socket != nullptr) socket->AddItem(item, bodyPart);
}

ZombieSocket* ZombieSockets::GetSocket(Damage::BodyPartType bodyPart) const {
    switch (bodyPart) {
        case Damage::BodyPartType::Head:
            return headSocket.Get();
        case Damage::BodyPartType::RightArm:
            return rightHandSocket.Get();
        case Damage::BodyPartType::LeftArm:
            return leftHandSocket.Get();
        default:
            throw Smeltry::ArgumentOutOfRangeException("bodyPart");
    }
}

}  // namespace Grimhollow::Gameplay::Enemies
