#pragma once

namespace Grimhollow {

// Registers the hub's session services and components (its entry points are registered with the
// application core's start-up).
void RegisterHubTypes();

}  // namespace Grimhollow
