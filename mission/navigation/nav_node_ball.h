#pragma once

#include <memory>

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/tween/custom_animation.h"

namespace Grimhollow::Gameplay::NavNodes {

class NavNode;

// The guide ball that flies a metre above the ground from its node to the target of a fancy
// teleport, at a fixed speed on real time.
class NavNodeBall : public Smeltry::Cogwork {
    SMELTRY_TYPE(NavNodeBall, Smeltry::Cogwork)

  public:
    static constexpr const char* kSecondFlightMessage =
        "You should not start another navigation before the previous one finished!";

    NavNodeBall();
    static void Describe(Smeltry::TypeBuilder<NavNodeBall>& t);

    bool IsFlying() const { return pathAnimation->IsPlaying(); }
    float FlightDuration() const { return pathAnimation->Duration(); }
    Smeltry::Task<> AnimateBall(Smeltry::Ref<NavNode> targetNode);

    Smeltry::Ref<NavNode> navNode;
    float pathSpeed = 30.0f;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void PlaceAt(float progress);

    std::shared_ptr<VORN::Tween::CustomAnimation<>> pathAnimation;
    Smeltry::Ref<NavNode> targetNode;
    bool flown = false;
};

}  // namespace Grimhollow::Gameplay::NavNodes
