#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::NavNodes {

class CullingSystem;

// One area of a level that is switched on and off whole, to keep the scene light: the objects it
// lists, under the culling system it belongs to.
class CullingGroup : public Smeltry::Cogwork {
    SMELTRY_TYPE(CullingGroup, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<CullingGroup>& t);

    // Makes this the only area of its system that is switched on.
    void SetAsActiveGroup();
    // Missing objects in the list are passed over.
    void SetGamObjectsActive(bool active);
    CullingSystem* System() const { return cullingSystem.Get(); }

    std::vector<Smeltry::Ref<Smeltry::Trellin>> attachedObjects;

  protected:
    void Awake() override;

  private:
    Smeltry::Ref<CullingSystem> cullingSystem;
};

}  // namespace Grimhollow::Gameplay::NavNodes
