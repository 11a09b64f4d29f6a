#pragma once

namespace Sockwell {

// Class mark: scene-wide injection passes components of the marked type over; injection into one
// object still fills them. Declared in a type's Describe with `t.Attribute<IgnoreSceneInjection>()`.
struct IgnoreSceneInjection {};

}  // namespace Sockwell
