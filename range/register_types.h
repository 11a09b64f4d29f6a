#pragma once

namespace Grimhollow {

// Registers the shooting range's session services that exist so far.
void RegisterShootingRangeTypes();

}  // namespace Grimhollow
