#pragma once

#include "engine/async/task.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Arcade {

// The arcade summary scene's entry point. Stands in for the arcade room's: nothing to set up yet.
class ArcadeModeLevelSummaryEntryPoint : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadeModeLevelSummaryEntryPoint, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ArcadeModeLevelSummaryEntryPoint>&) {}

    Smeltry::Task<> InitializeSceneAsync() { co_return; }
};

}  // namespace Grimhollow::Arcade
