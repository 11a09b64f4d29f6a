/*
 * Declares an action that builds its tween early and plays it on request. The logo and the
 * duration must be set before Awake, which reads both into the tween.
 */
#pragma once

#include <memory>

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace VORN::Tween {
class ParalleledAnimation;
}

namespace Grimhollow::Gameplay::NavNodes::Actions {

// Brings the game's logo in: it fades up while it settles from a little above, nearer and larger.
class DisplayGameLogoAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(DisplayGameLogoAction, Smeltry::Cogwork)

  public:
    DisplayGameLogoAction();
    ~DisplayGameLogoAction() override;
    static void Describe(Smeltry::TypeBuilder<DisplayGameLogoAction>& t);
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;

    Smeltry::Ref<Smeltry::SpriteRenderer> logo;
    // Shared by the fade, the scaling and the move, so all three end together; changing it after
    // Awake has no effect.
    float duration = 2.5f;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // Stays empty when no logo is assigned.
    std::shared_ptr<VORN::Tween::ParalleledAnimation> logoAnimation;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
