/*
 * Holds the settings and the injected service of a tutorial step that sets what the player may do
 * with the primary gun's magazine.
 */
#pragma once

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

namespace Grimhollow::Tutorial {

// Locks or unlocks the primary gun's ejection and reloading, and may show its belt magazine.
class TutorialNodeSetPrimaryGunReloadCapabilities : public Smeltry::Cogwork,
                                                    public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(TutorialNodeSetPrimaryGunReloadCapabilities, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<TutorialNodeSetPrimaryGunReloadCapabilities>& t);
    // Returns void, so the step is over when the call returns; the steps that wait implement
    // IAsyncAction and return a task instead.
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    // Three separate switches, all false on a new node until set.
    bool disableEjection = false;
    bool disableReload = false;
    bool manuallyShowReloader = false;

  private:
    Smeltry::Ref<Gameplay::IPlayerGunBehaviourAccessService> gunBehaviourService;
};

}  // namespace Grimhollow::Tutorial
