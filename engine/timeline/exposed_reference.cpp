/*
 * Describes the link's one field for reflection and resolves the name through the director.
 */
#include "engine/timeline/exposed_reference.h"

#include "engine/reflect/type_registry.h"
#include "engine/timeline/playable_director.h"

namespace Smeltry {

void ExposedReference::Describe(TypeBuilder<ExposedReference>& t) {
    t.Field("exposedName", &ExposedReference::exposedName).Public();
}

Object* ExposedReference::Resolve(const PlayableDirector& director) const {
    // An empty name gives null without asking the director.
    return exposedName.empty() ? nullptr : director.GetReferenceValue(exposedName);
}

}  // namespace Smeltry
