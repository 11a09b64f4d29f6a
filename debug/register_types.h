#pragma once

namespace Grimhollow {

// Registers the debug menu library and the game's debug tools.
void RegisterDebugTypes();

}  // namespace Grimhollow
