#pragma once

#include <glm/mat4x4.hpp>

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "mission/player/visual_hand.h"

namespace Smeltry {
class Renderer;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Gameplay {

// Where the hand model sits on a holdable (this component's own local pose) and the pose it takes.
class HoldableItemHandInfo : public Smeltry::Cogwork {
    SMELTRY_TYPE(HoldableItemHandInfo, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<HoldableItemHandInfo>& t);

    const VisualHand::HandAnimationInfo& HandTransition() const { return handTransition; }
    // Where the hand model hangs while it holds the item; the hand info's own parent when unset.
    Smeltry::Transform* VisualHandParent() const;
    Smeltry::Transform* ReferenceHandTransform() const { return GetTransform(); }
    // The hand model's pose relative to the item, mirrored in X for the hand the pose was not
    // authored for. Not re-orthonormalised: the hand model itself is drawn mirrored.
    glm::mat4 GetReferenceHandMatrix(bool isRightHand) const;

    VisualHand::HandAnimationInfo handTransition;
    Smeltry::Ref<Smeltry::Renderer> referenceRenderer;
    Smeltry::Ref<Smeltry::Transform> visualHandParent;
    bool isReferenceHandRightHand = true;

  protected:
    void Awake() override;
};

}  // namespace Grimhollow::Gameplay
