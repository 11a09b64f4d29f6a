#pragma once

#include <glm/vec3.hpp>

#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "foundation/utils/ranged_value.h"

namespace Smeltry {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Gameplay {
class PlayerMovementService;
}

namespace Grimhollow::Dialogue {

// Keeps the subtitle panel a few metres in front of the head with a lazy follow, its pitch held
// within a range so it never sits overhead or at the feet, and its text facing the reader. It jumps
// back in front when the player lands on a node or is moved, and keeps up while riding with one.
class SubtitleFollower final : public Smeltry::Cogwork,
                               public Sockwell::IDependencyInjectionCompleteHandler,
                               public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(SubtitleFollower, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<SubtitleFollower>& t);

    // Puts the panel straight in front of the head at once.
    void SnapPosition();
    void SetTransforms(Smeltry::Transform* head, Smeltry::Transform* text);
    // While the player rides with a node the panel keeps up at once.
    void SetIsMovingWithNode(bool value) { isMovingWithNode = value; }

    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;

  protected:
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    glm::vec3 Direction() const;
    void Unsubscribe();

    Smeltry::Ref<Gameplay::PlayerMovementService> playerMovementService;
    Smeltry::Subscriptions movementSubscriptions;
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
