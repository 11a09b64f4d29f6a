#pragma once

namespace Grimhollow {

// Registers the application core's types (configuration records, save records, platform and
// input components). Called once at start-up after the foundation's types.
void RegisterCoreTypes();

}  // namespace Grimhollow
