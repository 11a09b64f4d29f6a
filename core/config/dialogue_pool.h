#pragma once

#include <vector>

#include "core/config/dialogue_lines_config.h"
#include "engine/runtime/ref.h"

namespace Grimhollow::Dialogue {

// The line sets that serve one dialogue situation, handed out in shuffled order. This holds the
// authored data and the order state; handing entries out belongs with the dialogue players.
struct DialoguePool {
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

    static void Describe(Smeltry::TypeBuilder<DialoguePool>& t);
};

}  // namespace Grimhollow::Dialogue
