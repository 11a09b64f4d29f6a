#pragma once

#include <vector>

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Hub {

class HubNpcDialogue;
class TournamentService;

// Back in the hub, a random character comments on the mission just completed: a high place on the
// online board, a new personal best, or no improvement. Each result is commented once.
class HubReturnDialogueAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(HubReturnDialogueAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<HubReturnDialogueAction>& t);
    // Returns at once; the board is asked on a flow of this action's own.
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    std::vector<Smeltry::Ref<HubNpcDialogue>> npcDialogues;
    int majorLeaderboardPlacementThreshold = 50;

  private:
    Smeltry::Task<> CommentAsync();
    HubNpcDialogue* RandomCharacter() const;

    Smeltry::Ref<TournamentService> tournamentService;
};

}  // namespace Grimhollow::Hub
