#pragma once

#include <glm/vec3.hpp>

#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/utils/ranged_value.h"

namespace Smeltry {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Dialogue {

// Keeps the subtitle panel a few metres in front of the head with a lazy follow, its pitch held
// within a range so it never sits overhead or at the feet, and its text facing the reader.
class SubtitleFollower final : public Smeltry::Cogwork {
    SMELTRY_TYPE(SubtitleFollower, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<SubtitleFollower>& t);

    // Puts the panel straight in front of the head at once.
    void SnapPosition();
    void SetTransforms(Smeltry::Transform* head, Smeltry::Transform* text);
    // While the player rides with a node the panel keeps up at once.
    void SetIsMovingWithNode(bool value) { isMovingWithNode = value; }

  protected:
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    glm::vec3 Direction() const;

    Smeltry::Ref<Smeltry::Transform> forwardTransform;
    Smeltry::Ref<Smeltry::Transform> textTransform;
    float distanceInFront = 3.0f;
    Tarsk::Utils::RangedValue clampAngleXRange{-40.0f, 30.0f};
    glm::vec3 origin{0.0f};
    glm::vec3 subtitlePosition{0.0f};
    bool isMovingWithNode = false;
    Smeltry::Subscription reParented;
};

}  // namespace Grimhollow::Dialogue
