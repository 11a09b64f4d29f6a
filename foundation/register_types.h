#pragma once

namespace Grimhollow {

// Registers the foundation libraries' types. Called once at start-up, after the engine's types
// and before the rest of the game's, so the order of types is the same on every run.
void RegisterFoundationTypes();

}  // namespace Grimhollow
