#pragma once

#include "combat/ai/zombie_state.h"
#include "engine/reflect/type_registry.h"

// The questions a zombie's transitions ask.
namespace Grimhollow::Gameplay::AI {

// Compares the distance to the target; 0 while the zombie has none.
class TargetDistanceCalculationDecision final : public Decision {
    SMELTRY_TYPE(TargetDistanceCalculationDecision, Decision)

  public:
    static void Describe(Smeltry::TypeBuilder<TargetDistanceCalculationDecision>& t);
    bool Decide(ZombieStateController& controller) override;

    ComparisonType comparisonType = ComparisonType::LessThanOrEqual;
    float distanceValue = 0.0f;
};

// Compares the core health with a whole number.
class HealthCalculationDecision final : public Decision {
    SMELTRY_TYPE(HealthCalculationDecision, Decision)

  public:
    static void Describe(Smeltry::TypeBuilder<HealthCalculationDecision>& t);
    bool Decide(ZombieStateController& controller) override;

    ComparisonType comparisonType = ComparisonType::LessThanOrEqual;
    int healthValue = 0;
};

class HasTargetDecision final : public Decision {
    SMELTRY_TYPE(HasTargetDecision, Decision)

  public:
    bool Decide(ZombieStateController& controller) override;
};

}  // namespace Grimhollow::Gameplay::AI
