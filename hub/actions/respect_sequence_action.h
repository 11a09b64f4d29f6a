#pragma once

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {
class LoadInvitationalCutsceneAction;
}

namespace Grimhollow::Hub::RespectBoard {
class RespectCanvasAudios;
class RespectCanvasBehaviour;
}  // namespace Grimhollow::Hub::RespectBoard

namespace Grimhollow::Hub::Actions {

// Shows the respect board with the tasks completed since the last visit stamped on it, waits for
// the player's continue and saves; a full board only checks for an invitational owed.
class RespectSequenceAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(RespectSequenceAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<RespectSequenceAction>& t);
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;

    Smeltry::Ref<RespectBoard::RespectCanvasBehaviour> respectCanvasBehaviour;
    Smeltry::Ref<RespectBoard::RespectCanvasAudios> respectCanvasAudios;
    Smeltry::Ref<Gameplay::NavNodes::Actions::LoadInvitationalCutsceneAction> loadInvitationalCutsceneAction;

  private:
    void OfferInvitationalCutscene();
};

}  // namespace Grimhollow::Hub::Actions
