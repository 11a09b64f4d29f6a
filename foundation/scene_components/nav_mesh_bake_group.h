#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Utils {

// Lists for baking the navigation mesh in the editing tools; nothing at run time.
class NavMeshBakeGroup final : public Smeltry::Cogwork {
    SMELTRY_TYPE(NavMeshBakeGroup, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<NavMeshBakeGroup>& t) {
        t.Field("objectsToDeactivate", &NavMeshBakeGroup::objectsToDeactivate);
        t.Field("objectsToActivate", &NavMeshBakeGroup::objectsToActivate);
    }

  private:
    std::vector<Smeltry::Ref<Smeltry::Trellin>> objectsToDeactivate;
    std::vector<Smeltry::Ref<Smeltry::Trellin>> objectsToActivate;
};

}  // namespace Grimhollow::Utils
