/*
 * Declares the coroutine action and the settings that pace its lines: forcePlay decides first, and
 * isAsync counts only when forcePlay is set.
 */
#pragma once

#include <vector>

#include "core/config/vellum_dropdowns.h"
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

// A scripted exchange between hub characters, line i spoken by character i, once per life of the
// component.
class PlayAsyncNpcDialogueAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(PlayAsyncNpcDialogueAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<PlayAsyncNpcDialogueAction>& t);
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;

    std::vector<Utils::VellumDropdowns::DialogueLineDropDown> dialogueLines;
    // Parallel to dialogueLines by index; a line without a speaker is skipped.
    std::vector<Smeltry::Ref<HubNpcDialogue>> dialogueLineTarget;
    // Passed along with queued lines, or waited out by Exec itself when it paces the lines.
    float waitBetweenLines = 0.0f;
    bool forcePlay = false;
    bool isAsync = true;

  private:
    HubNpcDialogue* Speaker(std::size_t index) const;

    // Not described to reflection; once set, nothing in this class clears it.
    bool hasPlayed = false;
};

}  // namespace Grimhollow::Hub
