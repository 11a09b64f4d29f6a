#pragma once

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Grimhollow::Cutscene {
class CutsceneControl;
}

namespace Grimhollow::Gameplay::NavNodes::Actions {

// Plays the cutscene's timeline and holds the node's steps until it stops. Once it has stopped the
// action stays finished: running it again goes straight on.
class CutsceneAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(CutsceneAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<CutsceneAction>& t);
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;

    Smeltry::Ref<Cutscene::CutsceneControl> cutsceneControl;
    bool isFinished = false;

  private:
    void HandleCutsceneStopped() { isFinished = true; }
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
