#pragma once

#include <cstdint>

#include "engine/event/event.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {

// What happens to the object once the system has stopped and its last particles are gone.
enum class ParticleSystemStopAction : std::int32_t { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
enum class ParticleSystemStopBehavior : std::int32_t { StopEmittingAndClear = 0, StopEmitting = 1 };

// A particle system without particles: it keeps the timing a real one has (emission for
// `duration` seconds, looping or not, particles that live `startLifetime` seconds after emission
// stops) so that effects' lengths and stop actions play out on the frame loop.
class ParticleSystem final : public Cogwork {
    SMELTRY_TYPE(ParticleSystem, Cogwork)

  public:
    static void Describe(TypeBuilder<ParticleSystem>& t) {
        t.Field("duration", &ParticleSystem::duration).Public();
        t.Field("loop", &ParticleSystem::loop).Public();
        t.Field("playOnAwake", &ParticleSystem::playOnAwake).Public();
        t.Field("startLifetime", &ParticleSystem::startLifetime).Public();
        t.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime).Public();
        t.Field("stopAction", &ParticleSystem::stopAction).Public();
    }

    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    bool useUnscaledTime = false;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;

    // Raised once the system has stopped and its particles are gone, when the stop action is
    // Callback.
    Event<> OnParticleSystemStopped;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isEmitting() const { return state_ == State::Playing; }
    bool isStopped() const { return state_ == State::Stopped; }
    // Seconds into the current cycle of emission.
    float time() const { return time_; }

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    enum class State { Stopped, Playing, Fading };
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void Finish();

    State state_ = State::Stopped;
    float time_ = 0.0f;
    float fadeLeft_ = 0.0f;
};

}  // namespace Smeltry
