#pragma once

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::NavNodes {

class CullingGroup;

// Switches a level's areas: the groups on its direct child objects are its areas, and one at a time
// is on. Which objects are on before the first switch is the scene's own business.
class CullingSystem : public Smeltry::Cogwork {
    SMELTRY_TYPE(CullingSystem, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<CullingSystem>& t);

    // Every area of this system off, then `group` on, even when it is not one of them.
    void SetActiveCullingGroup(CullingGroup* group);
    CullingGroup* CurrentActiveCullingGroup() const { return currentActiveCullingGroup.Get(); }

  private:
    Smeltry::Ref<CullingGroup> currentActiveCullingGroup;
};

}  // namespace Grimhollow::Gameplay::NavNodes
