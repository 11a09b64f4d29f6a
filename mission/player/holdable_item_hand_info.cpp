/*
 * Supplies the placement of the hand model on an item, taken from this component's own transform.
 * The preview renderer is switched off on Awake, and the other methods only read the fields and
 * the transform.
 */
#include "mission/player/holdable_item_hand_info.h"

#include "engine/reflect/type_registry.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "mission/player/hand_matrix.h"

namespace Grimhollow::Gameplay {

void HoldableItemHandInfo::Describe(Smeltry::TypeBuilder<HoldableItemHandInfo>& t) {
    t.Field("handTransition", &HoldableItemHandInfo::handTransition);
    t.Field("referenceRenderer", &HoldableItemHandInfo::referenceRenderer);
    t.Field("visualHandParent", &HoldableItemHandInfo::visualHandParent);
    t.Field("isReferenceHandRightHand", &HoldableItemHandInfo::isReferenceHandRightHand);
}

void HoldableItemHandInfo::Awake() {
    if (Smeltry::Renderer* preview = referenceRenderer.Get()) preview->SetEnabled(false);
}

Smeltry::Transform* HoldableItemHandInfo::VisualHandParent() const {
    if (Smeltry::Transform* parent = visualHandParent.Get()) return parent;
    return GetTransform()->Parent();
}

// Reads the local position and rotation and ignores the local scale. If the pose was authored for
// the right hand at x = 0.1, asking for the left hand mirrors it to x = -0.1, while asking for the
// right hand returns it unmirrored.
glm::mat4 HoldableItemHandInfo::GetReferenceHandMatrix(bool isRightHand) const {
    const Smeltry::Transform* own = GetTransform();
    return HandMatrix::Mirror(isRightHand != isReferenceHandRightHand) *
           HandMatrix::Trs(own->LocalPosition(), own->LocalRotation());
}

}  // namespace Grimhollow::Gameplay
