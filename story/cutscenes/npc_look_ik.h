#pragma once

#include <glm/vec3.hpp>

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class LookAtSolver;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Gameplay::Enemies {

// Turns a story character's head towards the player, or another target, blending in and out and
// sliding from the old look point to a new target.
class NpcLookIk : public Smeltry::Cogwork {
    SMELTRY_TYPE(NpcLookIk, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<NpcLookIk>& t);

    void SetTarget(Smeltry::Transform* newTarget);
    void ActivateIK();
    void ActivateIK(float duration);
    void StopIK();
    void StopIK(float duration);

    Smeltry::Transform* Target() const { return target.Get(); }
    bool IsActive() const { return isActive; }

    Smeltry::Ref<Smeltry::LookAtSolver> ik;
    float weight = 1.0f;
    bool startActive = false;
    glm::vec3 offset{0.0f};
    float targetSwitchSmoothTime = 0.3f;
    float baseWeightSmoothTime = 0.3f;
    glm::vec3 pivotOffsetFromRoot{0.0f, 1.0f, 0.0f};
    float minDistance = 1.0f;

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    Smeltry::Task<> LookAtCameraWhenAvailable();

    bool isActive = true;
    Smeltry::Ref<Smeltry::Transform> target;
    Smeltry::Ref<Smeltry::Transform> lastTarget;
    float switchWeight = 0.0f;
    float switchWeightV = 0.0f;
    float weightV = 0.0f;
    glm::vec3 lastPosition{0.0f};
    float weightSmoothTime = 0.3f;
};

}  // namespace Grimhollow::Gameplay::Enemies
