/*
 * Loads the pool list through its one reflected field, then has each pool restore and shuffle its
 * order.
 */
#include "core/config/dialogue_pool_collection.h"

#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {

void DialoguePoolCollection::Describe(Smeltry::TypeBuilder<DialoguePoolCollection>& t) {
    t.Field("pools", &DialoguePoolCollection::pools);
}

void DialoguePoolCollection::OnAfterDeserialize() {
    for (auto& pool : pools) pool.Init();
}

}  // namespace Grimhollow::Config
