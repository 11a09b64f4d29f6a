#pragma once

#include "core/config/vellum_dropdowns.h"
#include "engine/async/task.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "foundation/actions/i_action.h"

namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}

namespace Grimhollow::Gameplay::NavNodes::Actions {

// A sound, a music state or both as the player arrives at a node: on the player's head, on a chosen
// object or on this one. It may hold the node's actions until the sound ends, and may stop the
// sound when the player moves on.
class NavNodeAudioTrigger : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(NavNodeAudioTrigger, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<NavNodeAudioTrigger>& t);
    // Outside a node it does nothing.
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;

    Utils::VellumDropdowns::WiseEvent akEvent;
    Utils::VellumDropdowns::WiseState akState;
    bool targetToPlayerHeadset = false;
    Smeltry::Ref<Smeltry::Trellin> audioTarget;
    bool waitUntilFinished = false;
    bool suspendEventOnLeave = false;

  private:
    void HandlePlayerLeftNode();
    Smeltry::Object* SoundObject() const;

    // The node between the player's arrival and departure.
    Smeltry::Ref<NavNode> currentNavNode;
    Smeltry::Subscriptions nodeSubscriptions;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
