/*
 * Runs a timer with three states: Playing counts up to the duration, Fading counts down the
 * particle lifetime and Stopped waits. Play and Stop act on this system alone or on those at and
 * below its object, and Update moves the state on. A requested stop and the end of a cycle without
 * looping both go through StopSelf. Finish is where a system becomes Stopped and its stop action
 * runs.
 */
#include "engine/render/particle_system.h"

#include "engine/object/time.h"
#include "engine/scene/trellin.h"

namespace Smeltry {

namespace {

// Depth first, inactive objects too, as GetComponentsInChildren(true) lists them, without the list:
// an effect played from a pool (a hit's blood, a muzzle flash) allocates nothing. Starting to play
// changes no object, so the walk is safe.
void PlayEveryParticleSystemUnder(const Trellin& trellin) {
    for (const auto& component : trellin.Components())
        if (auto* system = dynamic_cast<ParticleSystem*>(component.get())) system->Play(false);
    for (const auto& child : trellin.Children()) PlayEveryParticleSystemUnder(*child);
}

}  // namespace

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        PlaySelf();
        return;
    }
    PlayEveryParticleSystemUnder(*GetTrellin());
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    if (!withChildren) {
        StopSelf(behavior);
        return;
    }
    // Unlike playing, stopping can run actions that deactivate or destroy objects, so this goes
    // over a list gathered beforehand.
    for (ParticleSystem* p : GetTrellin()->GetComponentsInChildren<ParticleSystem>(true))
        p->StopSelf(behavior);
}

void ParticleSystem::PlaySelf() {
    // Playing again does not restart a running system.
    if (state_ == State::Playing) return;
    if (state_ == State::Stopped) time_ = 0.0f;
    state_ = State::Playing;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    if (state_ == State::Stopped) return;
    // Without a lifetime there is nothing to fade, so the system finishes at once.
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear || startLifetime <= 0.0f) {
        Finish();
        return;
    }
    // A system that is already fading keeps the time it has left, so repeated stops do not prolong
    // it.
    if (state_ == State::Playing) {
        state_ = State::Fading;
        fadeLeft_ = startLifetime;
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::Update() {
    const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (state_ == State::Playing) {
        time_ += dt;
        if (time_ >= duration) {
            // Looping carries the excess over: with a duration of 5, a time of 5.2 becomes 0.2. A
            // duration of zero is kept out because subtracting it would never end the loop.
            if (loop && duration > 0.0f) {
                while (time_ >= duration) time_ -= duration;
            } else {
                time_ = duration;
                StopSelf(ParticleSystemStopBehavior::StopEmitting);
            }
        }
    } else if (state_ == State::Fading) {
        fadeLeft_ -= dt;
        if (fadeLeft_ <= 0.0f) Finish();
    }
}

void ParticleSystem::Finish() {
    // Reset before the stop action, so a callback handler sees a stopped system and can play it
    // again.
    state_ = State::Stopped;
    time_ = 0.0f;
    fadeLeft_ = 0.0f;
    switch (stopAction) {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Disable:
            GetTrellin()->SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            Object::Destroy(GetTrellin());
            break;
        case ParticleSystemStopAction::Callback:
            OnParticleSystemStopped.Invoke();
            break;
    }
}

}  // namespace Smeltry
