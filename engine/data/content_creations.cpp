/*
 * Keeps one process-wide set of TypeInfo addresses, so types are compared by address and noting
 * one twice changes nothing until Forget empties the set.
 */
#include "engine/data/content_creations.h"

#include <unordered_set>

namespace Smeltry {

namespace {

std::unordered_set<const TypeInfo*>& MadeTypes() {
    static std::unordered_set<const TypeInfo*> made;
    return made;
}

}  // namespace

void ContentCreations::Note(const TypeInfo& type) {
    MadeTypes().insert(&type);
}

bool ContentCreations::WasMade(const TypeInfo& type) {
    return MadeTypes().contains(&type);
}

void ContentCreations::Forget() {
    MadeTypes().clear();
}

}  // namespace Smeltry
