/*
 * Implements both the system and its groups. A group finds its system in Awake and passes
 * activation up to it; the system then calls back into the groups to switch their listed objects.
 */
#include "mission/world/culling_system.h"

#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "mission/world/culling_group.h"

namespace Grimhollow::Gameplay::NavNodes {

void CullingSystem::Describe(Smeltry::TypeBuilder<CullingSystem>& t) {
    t.Field("currentActiveCullingGroup", &CullingSystem::currentActiveCullingGroup);
}

void CullingSystem::SetActiveCullingGroup(CullingGroup* group) {
    // Recorded even when null; a null group leaves every area off.
    currentActiveCullingGroup = group;
    const Smeltry::Transform* root = GetTransform();
    // Only direct children are searched, so a group nested deeper is not switched off here.
    for (int i = 0; i < root->ChildCount(); ++i) {
        if (auto* area = root->GetChild(i)->GetTrellin()->GetComponent<CullingGroup>())
            area->SetGamObjectsActive(false);
    }
    // Switching on comes last, so an object listed both here and in another area ends up on.
    if (group != nullptr) group->SetGamObjectsActive(true);
}

void CullingGroup::Describe(Smeltry::TypeBuilder<CullingGroup>& t) {
    t.Field("attachedObjects", &CullingGroup::attachedObjects);
    t.Method("SetAsActiveGroup", &CullingGroup::SetAsActiveGroup);
    t.Method("SetGamObjectsActive", &CullingGroup::SetGamObjectsActive);
}

void CullingGroup::Awake() {
    cullingSystem = GetTrellin()->GetComponentInParent<CullingSystem>();
}

void CullingGroup::SetAsActiveGroup() {
    if (CullingSystem* system = cullingSystem.Get()) {
        system->SetActiveCullingGroup(this);
    } else {
        // A group outside any system has no siblings to switch off.
        SetGamObjectsActive(true);
    }
}

void CullingGroup::SetGamObjectsActive(bool active) {
    for (const Smeltry::Ref<Smeltry::Trellin>& object : attachedObjects) {
        if (Smeltry::Trellin* attached = object.Get()) attached->SetActive(active);
    }
}

}  // namespace Grimhollow::Gameplay::NavNodes
