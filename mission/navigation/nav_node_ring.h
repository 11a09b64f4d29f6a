/*
 * Declares a ring whose radius is animated between zero, small and full. Both named show calls
 * pass their radius to ShowRing, and the present radius, the two ends of the movement and the
 * animation itself are all held by the object.
 */
#pragma once

#include <memory>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/tween/custom_animation.h"

namespace Smeltry {
class Renderer;
}

namespace Grimhollow::Gameplay::NavNodes {

// The ring around a node: full size one step ahead, small further on. It grows and shrinks from
// whatever radius it has.
class NavNodeRing : public Smeltry::Cogwork {
    SMELTRY_TYPE(NavNodeRing, Smeltry::Cogwork)

  public:
    static constexpr float kAnimationDuration = 0.4f;

    NavNodeRing();
    static void Describe(Smeltry::TypeBuilder<NavNodeRing>& t);

    float CurrentRadius() const { return currentRadius; }
    float FullRadius() const { return fullRadius; }
    float SmallRadius() const { return smallRadius; }

    void ShowRing(float targetRadius, bool instant);
    // The size is read from its field when the call is made, so a new fullRadius or smallRadius
    // counts from the next show call on.
    void ShowFullRing(bool instant) { ShowRing(fullRadius, instant); }
    void ShowSmallRing(bool instant) { ShowRing(smallRadius, instant); }
    void Hide(bool instant);
    void SetRadius(float radius);

    Smeltry::Ref<Smeltry::Renderer> meshRenderer;
    float fullRadius = 1.0f;
    float smallRadius = 0.5f;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static int RadiusShaderPropertyId();

    bool shown = false;
    float currentRadius = 0.0f;
    // The two ends of the running movement. For a change from full to small they are 1.0 and 0.5
    // with the default sizes.
    float fromRadius = 0.0f;
    float toRadius = 0.0f;
    std::shared_ptr<VORN::Tween::CustomAnimation<>> ringAnimation;
};

}  // namespace Grimhollow::Gameplay::NavNodes
