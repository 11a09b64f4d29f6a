#include "combat/damage/explosion_impact_info.h"

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"

namespace Grimhollow::Gameplay::Damage {

float ExplosionImpactInfo::Damage() const {
    if (calculatedDamage) return *calculatedDamage;
    const Smeltry::Collider* collider = HitCollider.Get();
    const glm::vec3 v =
        ExplosionPosition - (collider != nullptr ? collider->bounds().center : ExplosionPosition);
    const float d = Smeltry::Vector3::Magnitude(v);
    const float t = Smeltry::Mathf::Clamp01((d - OuterRadius) / (InnerRadius - OuterRadius));
    // A collider centred on the blast has no direction to be thrown in: zero, never a division by 0.
    explosionDirection = d > 0.0f ? v / d : glm::vec3(0.0f);
    calculatedDamage = MinDamage + (MaxDamage - MinDamage) * t;
    return *calculatedDamage;
}

}  // namespace Grimhollow::Gameplay::Damage
