/*
 * Declares a plain action rather than an awaitable one: Exec returns at once, and the reminder it
 * started runs on under the node subscription until the player leaves.
 */
#pragma once

#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}

namespace Grimhollow::Tutorial {

class AudioReminder;

// Nags while the player stays on the node whose actions run it.
class TutorialNodeInactiveAudioReminder : public Smeltry::Cogwork,
                                          public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(TutorialNodeInactiveAudioReminder, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<TutorialNodeInactiveAudioReminder>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Smeltry::Ref<AudioReminder> audioReminder;

  private:
    void HandlePlayerLeft();

    // Filled by Exec and emptied at the player's departure; it is what links the running reminder
    // to its stop.
    Smeltry::Subscriptions nodeSubscriptions;
};

}  // namespace Grimhollow::Tutorial
