/*
 * Keeps an obstacle's entry in the avoidance service in step with its life: in on enabling or
 * injection, out on disabling or destruction.
 */
#include "combat/enemies/obstacle.h"

#include "combat/enemies/dynamic_avoidance_service.h"

namespace Grimhollow::Gameplay::Enemies {

void Obstacle::Describe(Smeltry::TypeBuilder<Obstacle>& t) {
    t.Inject("dynamicAvoidanceService", &Obstacle::dynamicAvoidanceService);
    t.Field("repulsionStrength", &Obstacle::repulsionStrength);
    t.Field("radius", &Obstacle::radius);
}

// Registering twice (enabling, then the injection) is harmless: the service keeps one entry.
void Obstacle::HandleDependencyInjectionComplete() {
    if (DynamicAvoidanceService* service = dynamicAvoidanceService.Get()) service->RegisterObstacle(this);
}

void Obstacle::OnEnable() {
    // Before the injection the service is null and this does nothing;
    // HandleDependencyInjectionComplete makes up for it.
    if (DynamicAvoidanceService* service = dynamicAvoidanceService.Get()) service->RegisterObstacle(this);
}

void Obstacle::OnDisable() {
    if (DynamicAvoidanceService* service = dynamicAvoidanceService.Get()) service->UnregisterObstacle(this);
}

// May follow OnDisable, so UnregisterObstacle has to accept an obstacle it no longer lists.
void Obstacle::OnDestroy() {
    if (DynamicAvoidanceService* service = dynamicAvoidanceService.Get()) service->UnregisterObstacle(this);
}

}  // namespace Grimhollow::Gameplay::Enemies
