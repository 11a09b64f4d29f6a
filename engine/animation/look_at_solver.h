#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/object/ref.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/transform.h"

namespace Smeltry {

template <class T>
class TypeBuilder;

// Turns a character's head (and spine) towards a world position, by as much as its weight, after
// the frame's animation: it runs in the late-update phase, after every animator and animation player
// has advanced in the update phase. Each frame it starts again from the pose the bones had before it
// last turned them (or from a pose something else has written since), so turns never pile up.
//
// Spine bones, hips first, each take `bodyWeight` / their number of what is left of the turn at
// their turn; the head then takes the rest, so at weight 1 its forward axis points at the target.
class LookAtSolver final : public Cogwork {
    SMELTRY_TYPE(LookAtSolver, Cogwork)

  public:
    LookAtSolver() = default;
    static void Describe(TypeBuilder<LookAtSolver>& t);

    // World position looked at.
    const glm::vec3& TargetPosition() const noexcept { return targetPosition; }
    void SetTargetPosition(const glm::vec3& value) noexcept { targetPosition = value; }
    // 0 leaves the animation's pose, 1 looks straight at the target; kept within 0 to 1.
    float Weight() const noexcept { return weight; }
    void SetWeight(float value);

    Transform* Head() const noexcept { return head.Get(); }
    void SetHead(Transform* value);
    void SetSpine(std::vector<Transform*> bones);
    float BodyWeight() const noexcept { return bodyWeight; }
    void SetBodyWeight(float value);

    // Runs the solve at once (the late-update phase calls it once a frame).
    void Solve();

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    struct Bone {
        Ref<Transform> transform;
        glm::quat animated{1.0f, 0.0f, 0.0f, 0.0f};  // the local rotation before the solver's turn
        glm::quat solved{1.0f, 0.0f, 0.0f, 0.0f};    // the local rotation the solver left
        bool turned = false;
    };

    void RebuildChain();

    Ref<Transform> head;
    std::vector<Ref<Transform>> spine;
    // The head's local axis that should point at the target.
    glm::vec3 forwardAxis{0.0f, 0.0f, 1.0f};
    float bodyWeight = 0.5f;
    glm::vec3 targetPosition{0.0f, 0.0f, 0.0f};
    float weight = 0.0f;

    std::vector<Bone> chain_;  // spine bones, then the head
    bool chainBuilt_ = false;
};

}  // namespace Smeltry
