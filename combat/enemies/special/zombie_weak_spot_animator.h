#pragma once

#include <memory>

#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/cogwork.h"
#include "foundation/utils/ranged_value.h"

namespace VORN::Tween {
class ParalleledAnimation;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieWeakSpot;

// The pulse of a weak spot that has not burst yet: the body swells through a blend shape and its
// rim glows with the ribs', back and forth on game time, until the spot is hit.
class ZombieWeakSpotAnimator final : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieWeakSpotAnimator, Smeltry::Cogwork)

  public:
    static constexpr const char* RIM_POWER_PROPERTY = "_RimPower";

    ZombieWeakSpotAnimator();
    ~ZombieWeakSpotAnimator() override;
    static void Describe(Smeltry::TypeBuilder<ZombieWeakSpotAnimator>& t);

    bool IsPulsing() const;

    Smeltry::Ref<ZombieWeakSpot> zombieWeakSpot;
    Smeltry::Ref<Smeltry::SkinnedMeshRenderer> skinnedMeshRenderer;
    Smeltry::Ref<Smeltry::Renderer> ribMeshRenderer;
    int blendShapeIndex = 0;
    int ribMaterialIndex = 1;
    Tarsk::Utils::RangedValue pulseRange{20.0f, 100.0f};
    Tarsk::Utils::RangedValue rimRange{0.0f, 5.0f};
    float pulseDuration = 1.0f;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void HandleWeakSpotHit();
    // One pulse, which starts the next as it ends.
    void Pulse();
    void AbortPulse();

    std::unique_ptr<VORN::Tween::ParalleledAnimation> pulseAnimation;
    // The weak spot's hit, heard once.
    Smeltry::Subscriptions hitSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
