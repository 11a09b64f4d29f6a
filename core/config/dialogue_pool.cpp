#include "core/config/dialogue_pool.h"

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

void DialoguePool::Describe(Smeltry::TypeBuilder<DialoguePool>& t) {
    t.Field("dialoguePoolId", &DialoguePool::dialoguePoolId);
    t.Field("sourceLineConfigs", &DialoguePool::sourceLineConfigs);
    t.Field("autoRefresh", &DialoguePool::autoRefresh);
    t.Field("hubRefresh", &DialoguePool::hubRefresh);
    t.Field("nextIndex", &DialoguePool::nextIndex);
    t.Field("currentLineConfigs", &DialoguePool::currentLineConfigs);
}

}  // namespace Grimhollow::Dialogue
