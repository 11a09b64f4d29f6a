#pragma once

namespace Smeltry {

class TypeRegistry;

// Registers engine/animation's records, components and enumerations, in their fixed order; part
// of RegisterEngineTypes.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace Smeltry
