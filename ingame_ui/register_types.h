#pragma once

namespace Grimhollow {

// Registers the in-game interface's components that exist so far.
void RegisterInGameUiTypes();

}  // namespace Grimhollow
