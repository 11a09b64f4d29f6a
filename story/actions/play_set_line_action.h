#pragma once

#include <vector>

#include "core/config/vellum_dropdowns.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"
#include "foundation/update/timer.h"
#include "story/dialogue/i_dialogue_lines_holder.h"

namespace Smeltry {
class Trellin;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Dialogue {
class DialogueService;
}

namespace Grimhollow::Gameplay::Actions {

// One-off lines on the player's arrival at a node, one after another. A line heard before in this
// run of the game, or refused because another line plays, is skipped at once.
class PlaySetLineAction : public Smeltry::Cogwork,
                          public Tarsk::Utils::AsyncActions::IAsyncAction,
                          public Dialogue::IDialogueLinesHolder {
    SMELTRY_TYPE(PlaySetLineAction, Smeltry::Cogwork)

  public:
    static constexpr const char* kSkippedPrefix = "Skipped Set Line: ";

    PlaySetLineAction();
    ~PlaySetLineAction() override;
    static void Describe(Smeltry::TypeBuilder<PlaySetLineAction>& t);

    // Completes at once unless it waits for every line to be done.
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;
    // Puts the line in slot `index` of the ordinary list.
    void SetDialogueLine(int index, const Dialogue::DialogueLine& line) override;

    bool IsDone() const { return isDone; }

    std::vector<Utils::VellumDropdowns::DialogueLineDropDown> dialogueLines;
    Smeltry::Ref<Smeltry::Trellin> audioTarget;
    float delayBetweenLines = 0.0f;
    bool forcePlay = false;
    bool waitUntilAllComplete = false;
    bool playAlternateLinesForArcadeMode = false;
    std::vector<Utils::VellumDropdowns::DialogueLineDropDown> arcadeModeDialogueLines;

  protected:
    void OnDestroy() override;

  private:
    void TryNextLine();
    void HandleLineEnded();

    Smeltry::Ref<Dialogue::DialogueService> dialogueService;
    VORN::Utils::Timer delayTimer{0.0f};
    int currentIndex = 0;
    bool isDone = false;
};

}  // namespace Grimhollow::Gameplay::Actions
