/*
 * Turns the end of a particle system's playback into a pool return request: Awake selects the stop
 * callback and forwards the stopped event to the one a pool subscribes to in Fill.
 */
#include "foundation/pooling/pooled_particle_system.h"

#include "engine/object/debug.h"
#include "engine/render/particle_system.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Utils {

void PooledParticleSystem::Awake() {
    auto* particles = GetComponent<Smeltry::ParticleSystem>();
    if (particles == nullptr) {
        Smeltry::Debug::LogError("PooledParticleSystem needs a ParticleSystem on its object", this);
        return;
    }
    particles->stopAction = Smeltry::ParticleSystemStopAction::Callback;
    stopped_ = particles->OnParticleSystemStopped.Add(this, [this] { onPoolReturnRequested_.Invoke(); });
}

}  // namespace Grimhollow::Utils
