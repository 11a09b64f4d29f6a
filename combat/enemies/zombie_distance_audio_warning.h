#pragma once

#include "combat/enemies/zombie_part.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/update/distributive_update_list.h"

namespace Grimhollow::Gameplay::Enemies {

class ZombieRig;

// A vocal the first time an activated zombie comes within reach of the player: looked at every
// twelfth frame, said at most once. It listens from its creation: a rig parks itself in its first
// frame, before the parts below it have had theirs, and is often activated in the frame it shows.
class ZombieDistanceAudioWarning final : public Smeltry::Cogwork,
                                         public ZombiePart,
                                         public Tarsk::Utils::DistributiveUpdate::IDistributedUpdateReceiver {
    SMELTRY_TYPE(ZombieDistanceAudioWarning, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieDistanceAudioWarning>& t);

    void DistributedUpdate() override;

    Utils::VellumDropdowns::WiseEvent wiseEvent;
    float warningDistance = 3.0f;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void HandleZombieActivated();
    void Leave();

    Smeltry::Ref<ZombieRig> zombieRig;
    // The rig's activation, heard until it comes.
    Smeltry::Subscriptions activationSubscriptions;
    int slot = -1;
};

}  // namespace Grimhollow::Gameplay::Enemies
