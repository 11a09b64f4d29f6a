#pragma once

#include <glm/vec3.hpp>

#include "combat/damage/body_part_type.h"
#include "combat/damage/zombie_damage_info.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::Enemies {

class ZombieHealth;
class ZombieSocket;

// Something a zombie can hold in a hand or on its head.
class ISocketableObject {
  public:
    virtual ~ISocketableObject() = default;
    virtual void AttachToSocket(ZombieSocket* socket) = 0;
    virtual void RemoveFromSocket(const glm::vec3& direction) = 0;
};

// A hand or head slot. It keeps its item until another replaces it or the limb's pool is
// depleted, which drops the item along the hit and stops the slot listening for good.
class ZombieSocket final : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieSocket, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieSocket>& t);

    Damage::BodyPartType ParentBodyPart() const { return parentBodyPart; }
    ISocketableObject* CurrentItem() const { return currentItem.Get(); }

    void Initialize(ZombieHealth* zombieHealth);
    void AddItem(ISocketableObject* item, Damage::BodyPartType bodyPart);

    Damage::BodyPartType parentBodyPart = Damage::BodyPartType::RightArm;

  private:
    void HandleHealthPoolDepleted(const Damage::ZombieDamageInfo& info);

    Smeltry::Ref<ISocketableObject> currentItem;
    // The health it was last initialised with, heard until the limb drops its item.
    Smeltry::Subscriptions depletedSubscriptions;
};

class ZombieSockets final : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieSockets, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieSockets>& t);

    void AddItem(Damage::BodyPartType bodyPart, ISocketableObject* item);
    // The head, right-hand or left-hand socket; ArgumentOutOfRangeException for any other part.
    ZombieSocket* GetSocket(Damage::BodyPartType bodyPart) const;

    Smeltry::Ref<ZombieSocket> rightHandSocket;
    Smeltry::Ref<ZombieSocket> leftHandSocket;
    Smeltry::Ref<ZombieSocket> headSocket;

  protected:
    void Awake() override;
};

}  // namespace Grimhollow::Gameplay::Enemies
