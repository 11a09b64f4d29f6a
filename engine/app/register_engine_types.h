#pragma once

namespace Smeltry {

// Registers the engine's own types, in their fixed order. Safe to call more than once. It sits at
// the top of the engine because it names a type of every room.
void RegisterEngineTypes();

}  // namespace Smeltry
