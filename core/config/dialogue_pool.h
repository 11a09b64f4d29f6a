#pragma once

#include <vector>

#include "core/config/dialogue_lines_config.h"
#include "core/config/dialogue_pool_id.h"
#include "core/config/i_dialogue_pool.h"
#include "engine/object/ref.h"

namespace Grimhollow::Dialogue {

// The line sets that serve one dialogue situation, handed out in shuffled order so a repeated event
// does not repeat its line until the pool is used up.
struct DialoguePool : IDialoguePool {
    Dialogue::DialoguePoolId dialoguePoolId{};
    std::vector<Smeltry::Ref<Config::DialogueLinesConfig>> sourceLineConfigs;
    bool autoRefresh = true;
    bool hubRefresh = false;
    int nextIndex = 0;
    std::vector<Smeltry::Ref<Config::DialogueLinesConfig>> currentLineConfigs;

    Dialogue::DialoguePoolId DialoguePoolId() const { return dialoguePoolId; }
    bool HubRefresh() const { return hubRefresh; }

    // Restores the authored order, shuffles it and starts from its first entry.
    void Init();
    // Replaces the current order by a shuffled copy of itself.
    void Shuffle();
    // The entry at the position, moving on; with auto-refresh the last entry starts a new shuffled
    // cycle, so the same entry can come twice across the boundary. Without it the pool gives
    // nothing after its last entry until RefreshContent or Init.
    bool TryGetNextDialogue(std::span<const DialogueLine>& lines) override;
    // Back to the first entry of the current order, without a reshuffle.
    void RefreshContent() { nextIndex = 0; }
    // The entries from the position to the end of the current order.
    std::vector<Smeltry::Ref<Config::DialogueLinesConfig>> GetRemainingLines() const;
    // Entries, not lines.
    int RemainingLineCount() const { return static_cast<int>(currentLineConfigs.size()) - nextIndex; }

    static void Describe(Smeltry::TypeBuilder<DialoguePool>& t);
};

}  // namespace Grimhollow::Dialogue
