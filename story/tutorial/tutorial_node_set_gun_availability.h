/*
 * Declares an action that finishes within Exec and keeps no state between runs; its fields choose
 * the gun, the direction and the sound.
 */
#pragma once

#include "core/config/vellum_dropdowns.h"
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

// Hands the player one of the guns (straight into its hand) or takes it away.
class TutorialNodeSetGunAvailability : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(TutorialNodeSetGunAvailability, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<TutorialNodeSetGunAvailability>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    // Left at the defaults, the action takes the primary gun away.
    bool enable = false;
    bool isPrimary = true;
    // The switch and the sound are used only when a gun is handed over; taking one away posts
    // nothing.
    Utils::VellumDropdowns::WiseSwitch gunSwitch;
    Utils::VellumDropdowns::WiseEvent enableSfx;

  private:
    Smeltry::Ref<Gameplay::IPlayerGunBehaviourAccessService> gunBehaviourService;
};

}  // namespace Grimhollow::Tutorial
