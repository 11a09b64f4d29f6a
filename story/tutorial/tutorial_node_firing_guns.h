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

namespace Grimhollow::Gameplay {
class IPlayerGunBehaviourAccessService;
}
namespace Grimhollow::Gameplay::Weapons {
class Gun;
}

namespace Grimhollow::Tutorial {

class AudioReminder;

// Waits until the primary gun is empty: first nagging to pull the trigger, then, after the first
// shot, to shoot at the targets.
class TutorialNodeFiringGuns : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(TutorialNodeFiringGuns, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<TutorialNodeFiringGuns>& t);
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;

    Smeltry::Ref<AudioReminder> pullTriggerReminder;
    Smeltry::Ref<AudioReminder> shootTargetReminder;

  private:
    void HandleFired();

    Smeltry::Ref<Gameplay::IPlayerGunBehaviourAccessService> gunBehaviourService;
    Smeltry::Ref<Gameplay::Weapons::Gun> gun;
    bool isDone = false;
    // The primary's shots, heard until its magazine runs dry.
    Smeltry::Subscriptions firedSubscriptions;
};

}  // namespace Grimhollow::Tutorial
