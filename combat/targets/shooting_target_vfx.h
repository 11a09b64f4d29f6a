#pragma once

#include "engine/math/quaternion.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/particle_system.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Gameplay::Targets {

// Plays a target's hit particles where the bullet struck, spraying back towards the shooter.
inline void PlayHitVfx(Smeltry::ParticleSystem* vfx, const Smeltry::RaycastHit& hit) {
    if (vfx == nullptr) return;
    vfx->GetTransform()->SetPositionAndRotation(hit.point, Smeltry::Quaternion::LookRotation(-hit.normal));
    vfx->Play();
}

}  // namespace Grimhollow::Gameplay::Targets
