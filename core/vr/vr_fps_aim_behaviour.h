#pragma once

#include <glm/vec3.hpp>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/transform.h"

namespace Smeltry {
class SpriteRenderer;
}

namespace Grimhollow::Core::VR::Rig {

// Desktop fallback for aiming without a headset: the hands hang at camera-relative points, the
// right one rising to the aiming point and the view zooming while the right mouse button is held,
// and a reticle floats ahead while not aiming. It switches itself off when created; a developer
// switches it on and fills leftHandPosition, currentRightHandPositionRelative and originalFOV.
class VrFpsAimBehaviour : public Smeltry::Cogwork {
    SMELTRY_TYPE(VrFpsAimBehaviour, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<VrFpsAimBehaviour>& t);

    static constexpr int kAimMouseButton = 1;

    Smeltry::Ref<Smeltry::Transform> rightHand;
    Smeltry::Ref<Smeltry::Transform> leftHand;
    Smeltry::Ref<Smeltry::Transform> head;
    Smeltry::Ref<Smeltry::Sprite> reticleSprite;
    float reticleScale = 1.0f;
    float reticleDistance = 1.0f;
    glm::vec3 steadyRelativePosition{0.0f};
    glm::vec3 aimingRelativePosition{0.0f};
    float lerpSpeed = 0.21f;
    float aimingFOV = 57.0f;
    Smeltry::Ref<Smeltry::SpriteRenderer> reticle;

    float originalFOV = 0.0f;
    glm::vec3 leftHandPosition{0.0f};
    glm::vec3 currentRightHandPositionRelative{0.0f};

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Grimhollow::Core::VR::Rig
