#pragma once

#include <memory>

#include "core/config/vellum_dropdowns.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/transform.h"

namespace VORN::Tween {
class AbstractAnimation;
}

namespace Grimhollow::Gameplay {

// A hinged door that is kicked open in one quick swing about its hinge, and snaps shut.
class DoorBehaviour : public Smeltry::Cogwork {
    SMELTRY_TYPE(DoorBehaviour, Smeltry::Cogwork)

  public:
    DoorBehaviour();
    ~DoorBehaviour() override;
    static void Describe(Smeltry::TypeBuilder<DoorBehaviour>& t);

    // Swings from wherever the door stands, with the kick's sound.
    void Open();
    // Turns it back by the kick angle at once, silently.
    void Close();
    // Which way the door swings: a hinge on the left swings it the other way round.
    float SignedKickAngle() const { return rightSidedHinge ? kickAngle : -kickAngle; }

    bool rightSidedHinge = false;
    float kickAngle = 130.0f;
    float openAnimationDuration = 0.35f;
    Smeltry::Ref<Smeltry::Transform> doorTransform;
    Utils::VellumDropdowns::WiseEvent doorEvent;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<VORN::Tween::AbstractAnimation> openAnimation;
    std::shared_ptr<VORN::Tween::AbstractAnimation> closeAnimation;
};

}  // namespace Grimhollow::Gameplay
