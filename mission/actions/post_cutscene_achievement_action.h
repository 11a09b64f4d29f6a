/*
 * Declares a node step that finishes within its Exec call, as an IAction with nothing to await,
 * and gets its one dependency by injection.
 */
#pragma once

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Grimhollow::Gameplay::Services::Achievements {
// A forward declaration is enough for the Ref below; the source file includes the full type to
// call it.
class AchievementsService;
}

namespace Grimhollow::Gameplay::NavNodes::Actions {

// Unlocks the achievement for watching the cutscene.
class PostCutsceneAchievementAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(PostCutsceneAchievementAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<PostCutsceneAchievementAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

  private:
    // Filled by injection, not authored in the scene; Exec throws while it is null.
    Smeltry::Ref<Services::Achievements::AchievementsService> achievementsService;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
