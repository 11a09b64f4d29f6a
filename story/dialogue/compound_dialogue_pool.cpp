/*
 * Draws from several dialogue pools at random by keeping a list of slots. Pools with 3 and 1
 * entries left fill four slots, so the first is picked three times in four.
 */
#include "story/dialogue/compound_dialogue_pool.h"

#include <algorithm>

#include "foundation/utils/collection_extensions.h"

namespace Grimhollow::Dialogue {

void CompoundDialoguePool::AddPool(PoolHandle pool) {
    sourcePools.push_back(pool);
    AddSlots(pool);
}

void CompoundDialoguePool::AddSlots(const PoolHandle& pool) {
    const DialoguePool* source = pool.Get();
    const int count = source != nullptr ? source->RemainingLineCount() : 0;
    for (int i = 0; i < count; ++i) poolSlots.push_back(pool);
}

bool CompoundDialoguePool::TryGetNextDialogue(std::span<const DialogueLine>& lines) {
    lines = {};
    if (poolSlots.empty()) return false;
    const PoolHandle picked = VORN::Utils::CollectionExtensions::Random(poolSlots);
    // Removes a single slot; slots of the same pool are equal, so any one will do.
    poolSlots.erase(std::find(poolSlots.begin(), poolSlots.end(), picked));
    DialoguePool* pool = picked.Get();
    const bool drawn = pool != nullptr && pool->TryGetNextDialogue(lines);
    // Refilled after the draw, so the counts already reflect it.
    if (poolSlots.empty()) Refresh();
    return drawn;
}

void CompoundDialoguePool::Refresh() {
    for (const PoolHandle& pool : sourcePools) AddSlots(pool);
}

}  // namespace Grimhollow::Dialogue
