#pragma once

namespace Grimhollow {

// Registers the scoring and task services that missions and the other scenes hold.
void RegisterScoringTypes();

}  // namespace Grimhollow
