/*
 * Swaps the boss's first-stage look for the second when its animation reaches the transform
 * callback, and plays an effect over the change. Awake hooks into the animation system of the rig
 * above it, so the swap is timed by the clip.
 */
#include "combat/enemies/special/boss_visual.h"

#include "combat/animation/animation_system.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/identifiers.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

namespace Callbacks = Config::Identifiers::AnimationCallbacks;

void BossVisual::Describe(Smeltry::TypeBuilder<BossVisual>& t) {
    t.Field("stage01Scenlet", &BossVisual::stage01Scenlet);
    t.Field("stage02Scenlet", &BossVisual::stage02Scenlet);
    t.Field("changeVFX", &BossVisual::changeVFX);
}

// The rig's own animation, heard for as long as both live.
void BossVisual::Awake() {
    // With no rig or no animation system nothing is registered, and the first look stays.
    ZombieRig* rig = GetComponentInParent<ZombieRig>(true);
    if (Animation::AnimationSystem* system = rig != nullptr ? rig->AnimationSystem() : nullptr)
        system->RegisterCallback(Callbacks::BOSS_TRANSFORM).Add(this, &BossVisual::HandleTransform);
}

// A reference left unset skips its own step alone. Nothing records the change, so a repeated
// callback would play the effect again.
void BossVisual::HandleTransform(const Animation::AnimationEvent& /*event*/) {
    if (Smeltry::Trellin* first = stage01Scenlet.Get()) first->SetActive(false);
    if (Smeltry::Trellin* second = stage02Scenlet.Get()) second->SetActive(true);
    if (Smeltry::ParticleSystem* effect = changeVFX.Get()) effect->Play();
}

}  // namespace Grimhollow::Gameplay::Enemies
