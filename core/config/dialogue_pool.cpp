/*
 * Deals out line configs in shuffled order, one per call, from a working copy that leaves the
 * authored list untouched. Init must run before a fresh pool is drawn from, as it fills that copy.
 */
#include "core/config/dialogue_pool.h"

#include <algorithm>

#include "engine/reflect/type_registry.h"
#include "foundation/utils/collection_extensions.h"

namespace Grimhollow::Dialogue {

void DialoguePool::Init() {
    currentLineConfigs = sourceLineConfigs;
    Shuffle();
    nextIndex = 0;
}

void DialoguePool::Shuffle() {
    currentLineConfigs = VORN::Utils::CollectionExtensions::Shuffle(currentLineConfigs);
}

// Returns false once the pool is used up or when it is empty. The span points into the config
// asset, so it is valid only while that asset stays loaded.
bool DialoguePool::TryGetNextDialogue(std::span<const DialogueLine>& lines) {
    lines = {};
    if (nextIndex < 0 || nextIndex >= static_cast<int>(currentLineConfigs.size())) return false;
    // An entry whose reference is null still uses up its turn: the call returns true with no
    // lines.
    if (const Config::DialogueLinesConfig* entry =
            currentLineConfigs[static_cast<std::size_t>(nextIndex)].Get()) {
        lines = entry->DialogueLines();
    }
    ++nextIndex;
    // Reshuffling right after the last entry is dealt means the next call starts a new round.
    // Without autoRefresh the index stays at the end and later calls fail until Init.
    if (nextIndex == static_cast<int>(currentLineConfigs.size()) && autoRefresh) {
        Shuffle();
        nextIndex = 0;
    }
    return true;
}

std::vector<Smeltry::Ref<Config::DialogueLinesConfig>> DialoguePool::GetRemainingLines() const {
    if (nextIndex >= static_cast<int>(currentLineConfigs.size())) return {};
    // A negative index counts as 0, so the iterator never starts before the list.
    return {currentLineConfigs.begin() + std::max(nextIndex, 0), currentLineConfigs.end()};
}

void DialoguePool::Describe(Smeltry::TypeBuilder<DialoguePool>& t) {
    t.Field("dialoguePoolId", &DialoguePool::dialoguePoolId);
    t.Field("sourceLineConfigs", &DialoguePool::sourceLineConfigs);
    t.Field("autoRefresh", &DialoguePool::autoRefresh);
    t.Field("hubRefresh", &DialoguePool::hubRefresh);
    // Position and shuffled order are described as well, so a pool can be restored partway through
    // a round.
    t.Field("nextIndex", &DialoguePool::nextIndex);
    t.Field("currentLineConfigs", &DialoguePool::currentLineConfigs);
}

}  // namespace Grimhollow::Dialogue
