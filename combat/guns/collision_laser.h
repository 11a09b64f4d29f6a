#pragma once

#include "engine/math/ray.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/update/distributive_update_system.h"

namespace Smeltry {
class LineRenderer;
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Gameplay::Weapons {

// A laser line from its object along its forward axis with a dot where it meets something. The
// line follows the object every frame; how far it reaches is measured by a ray cast only once per
// period of its rank.
class CollisionLaser : public Smeltry::Cogwork,
                       public Tarsk::Utils::DistributiveUpdate::IDistributedUpdateReceiver {
    SMELTRY_TYPE(CollisionLaser, Smeltry::Cogwork)

  public:
    using Rank = Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem::Rank;

    static void Describe(Smeltry::TypeBuilder<CollisionLaser>& t);

    void DistributedUpdate() override;
    float LastHitDistance() const { return lastHitDistance; }
    bool IsRegistered() const { return updateQueueIndex >= 0; }

    Smeltry::Ref<Smeltry::LineRenderer> lineRenderer;
    Smeltry::Ref<Smeltry::Renderer> laserSourceDot;
    Smeltry::Ref<Smeltry::Renderer> laserHitDot;
    Rank updateRank = Rank::Important;
    float checkDistance = 50.0f;
    float midPointDistance = 2.0f;
    bool colorChangeOnMiss = false;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void SetHitDotShown(bool shown);
    void PlaceLine();

    int updateQueueIndex = -1;
    Smeltry::Ray ray;
    float lastHitDistance = 50.0f;
};

}  // namespace Grimhollow::Gameplay::Weapons
