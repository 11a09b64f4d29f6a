#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/type_macro.h"
#include "engine/physics/physics.h"
#include "engine/scene/cogwork.h"
#include "foundation/update/distributive_update_system.h"

namespace Smeltry {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Utils {

// Looks for colliders around itself every few frames (the hand's grab sensor, a gun's magazine
// scanner). Subclasses decide what a found collider means.
class AbstractScanner : public Smeltry::Cogwork,
                        public Tarsk::Utils::DistributiveUpdate::IDistributedUpdateReceiver {
    SMELTRY_TYPE(AbstractScanner, Smeltry::Cogwork)
  public:
    using Rank = Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem::Rank;

    static void Describe(Smeltry::TypeBuilder<AbstractScanner>& t);

    // One scan: the colliders overlapping the scanning sphere, in the order physics returns them,
    // until one is accepted.
    void DistributedUpdate() override;

    int UpdateQueueIndex() const { return updateQueueIndex; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Handles one found collider; true ends the scan as a success.
    virtual bool ProcessScanResult(Smeltry::Collider* collider) = 0;
    // Called once after every scan.
    virtual void OnPostScan(bool wasScanSuccessful);
    // On disable and destruction: leaves the scheduler. Subclasses clear their own state here too.
    virtual void HandleScannerDisabled();

    Rank rank = Rank::Important;
    std::uint32_t layerMask = Smeltry::Physics::AllLayers;
    Smeltry::QueryTriggerInteraction queryTriggerInteraction = Smeltry::QueryTriggerInteraction::UseGlobal;
    float scanningRadius = 0.1f;
    int resultCount = 5;
    std::vector<Smeltry::Collider*> results;  // filled and read within one scan only
    int updateQueueIndex = -1;
};

}  // namespace Grimhollow::Utils
