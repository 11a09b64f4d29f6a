/*
 * Answers the yes-or-no questions that decide whether a zombie changes state. Each Decide reads
 * one value from the rig's data through DataOf; the distance and health kinds then pass it to
 * Decision::Compare with their configured threshold and comparison. Nothing is stored between
 * calls, so an answer reflects the data as it stands at that moment.
 */
#include "combat/ai/zombie_decisions.h"

#include "combat/ai/zombie_state_controller.h"
#include "combat/enemies/zombie_rig.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Gameplay::AI {

namespace {

// Throws with the controller's name instead of letting a missing rig count as a "no".
const Enemies::ZombieData& DataOf(ZombieStateController& controller) {
    Enemies::ZombieRig* rig = controller.ZombieRig();
    if (rig == nullptr) {
        throw Smeltry::MissingReferenceException("ZombieStateController " + controller.Name() +
                                                 " has no ZombieRig to decide for");
    }
    return rig->Data();
}

}  // namespace

void TargetDistanceCalculationDecision::Describe(Smeltry::TypeBuilder<TargetDistanceCalculationDecision>& t) {
    t.Field("comparisonType", &TargetDistanceCalculationDecision::comparisonType);
    t.Field("distanceValue", &TargetDistanceCalculationDecision::distanceValue);
}

bool TargetDistanceCalculationDecision::Decide(ZombieStateController& controller) {
    return Compare(DataOf(controller).DistanceToTarget(), distanceValue, comparisonType);
}

void HealthCalculationDecision::Describe(Smeltry::TypeBuilder<HealthCalculationDecision>& t) {
    t.Field("comparisonType", &HealthCalculationDecision::comparisonType);
    t.Field("healthValue", &HealthCalculationDecision::healthValue);
}

bool HealthCalculationDecision::Decide(ZombieStateController& controller) {
    // The threshold is widened to float and the health is not cut to a whole number, so 99.5 is
    // less than 100 and does not equal it.
    return Compare(DataOf(controller).CurrentHealth(), static_cast<float>(healthValue), comparisonType);
}

bool HasTargetDecision::Decide(ZombieStateController& controller) {
    return DataOf(controller).PlayerTarget() != nullptr;
}

}  // namespace Grimhollow::Gameplay::AI
