/*
 * Keeps the scanner queued with the distributive update scheduler while it is enabled, and runs
 * one overlap-sphere query per update call. Awake sizes the hit buffer, which each scan fills,
 * walks until a collider is accepted, and clears again. The queue index doubles as the
 * registration flag: -1 means not queued.
 */
#include "foundation/game_utils/abstract_scanner.h"

#include <algorithm>
#include <span>

#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Utils {

using Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem;

void AbstractScanner::Describe(Smeltry::TypeBuilder<AbstractScanner>& t) {
    t.Field("rank", &AbstractScanner::rank).Protected();
    t.Field("layerMask", &AbstractScanner::layerMask).Protected();
    t.Field("queryTriggerInteraction", &AbstractScanner::queryTriggerInteraction).Protected();
    t.Field("scanningRadius", &AbstractScanner::scanningRadius).Protected();
    t.Field("resultCount", &AbstractScanner::resultCount).Protected();
}

void AbstractScanner::Awake() {
    // A negative resultCount gives an empty buffer instead of wrapping to a huge size. Changing
    // resultCount after this point does not resize it.
    results.assign(static_cast<std::size_t>(std::max(resultCount, 0)), nullptr);
}

void AbstractScanner::OnEnable() {
    updateQueueIndex = DistributiveUpdateSystem::Add(rank, this);
}

void AbstractScanner::OnDisable() {
    HandleScannerDisabled();
}

void AbstractScanner::OnDestroy() {
    HandleScannerDisabled();
}

void AbstractScanner::HandleScannerDisabled() {
    // Disabling and destruction both come through here; the second call finds -1 and returns, so
    // the scanner is not removed twice.
    if (updateQueueIndex < 0) return;
    DistributiveUpdateSystem::Remove(rank, updateQueueIndex, this);
    updateQueueIndex = -1;
}

void AbstractScanner::OnPostScan(bool /*wasScanSuccessful*/) {}

void AbstractScanner::DistributedUpdate() {
    if (!Enabled()) return;
    const int found = Smeltry::Physics::OverlapSphereNonAlloc(
        GetTransform()->Position(), scanningRadius, std::span(results), layerMask, queryTriggerInteraction);
    bool success = false;
    for (int i = 0; i < found && !success; ++i)
        success = ProcessScanResult(results[static_cast<std::size_t>(i)]);
    // The buffer is only good for this scan; leave nothing behind that could outlive its collider.
    std::fill(results.begin(), results.end(), nullptr);
    OnPostScan(success);
}

}  // namespace Grimhollow::Utils
