#pragma once

#include <memory>

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/transform.h"

namespace VORN::Tween {
class MoveAnimation;
}

namespace Grimhollow::Gameplay {

// One sliding leaf of an elevator's door pair. Closed, the leaf sits `outerDoorMoveDistance` along
// its local X; open, at 0. The slides run on real time, so slow motion never holds a door.
class ElevatorDoor : public Smeltry::Cogwork {
    SMELTRY_TYPE(ElevatorDoor, Smeltry::Cogwork)

  public:
    ElevatorDoor();
    ~ElevatorDoor() override;
    static void Describe(Smeltry::TypeBuilder<ElevatorDoor>& t);

    // The slide starts in the call; the task completes when it has finished. A slide cut short by
    // the door's destruction never completes, and whoever awaits it is dropped.
    Smeltry::Task<> Open();
    Smeltry::Task<> Close();
    // Puts the leaf where it rests in that state at once; its local Y and Z stay.
    void SetDoorState(bool isOpen);

    Smeltry::Ref<Smeltry::Transform> outerDoor;
    float outerDoorMoveDistance = 1.0f;
    float moveDuration = 1.0f;
    bool startsOpen = false;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void BuildAnimations();

    std::shared_ptr<VORN::Tween::MoveAnimation> openAnimation;
    std::shared_ptr<VORN::Tween::MoveAnimation> closeAnimation;
};

}  // namespace Grimhollow::Gameplay
