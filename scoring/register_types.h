#pragma once

namespace Grimhollow {

// Registers the scoring, tasks and narrative services that missions and the other scenes hold.
void RegisterScoringTypes();

}  // namespace Grimhollow
