#pragma once

namespace Grimhollow::App {

// Makes a developer's run: the debug menu from its template (Resources "Debug/DebugMenu"), carried
// across every scene, before the first scene initialises, and the platform told to keep the
// keyboard and the debug input maps. False, with the reason logged, when the menu cannot be made.
// A player's run never comes here, so it can neither unlock content nor post made-up scores.
bool OpenDebugMenu();

}  // namespace Grimhollow::App
