#include "mission/session/time_service.h"

#include "engine/math/animation_curve.h"
#include "engine/object/time.h"
#include "foundation/tween/ease.h"

namespace Grimhollow::Gameplay {

namespace {

// Flat tangents at every key: each stretch between two keys is a smooth step, and the player never
// speeds up while the world slows down.
const Smeltry::AnimationCurve& PlayerTimeScaleCurve() {
    static const Smeltry::AnimationCurve curve({{0.0f, 0.0f, 0.0f, 0.0f},
                                                {0.03f, 0.05f, 0.0f, 0.0f},
                                                {0.05f, 0.2f, 0.0f, 0.0f},
                                                {0.25f, 0.5f, 0.0f, 0.0f},
                                                {1.0f, 1.0f, 0.0f, 0.0f},
                                                {2.0f, 1.5f, 0.0f, 0.0f},
                                                {4.0f, 2.0f, 0.0f, 0.0f}});
    return curve;
}

}  // namespace

const std::shared_ptr<TimeService::PlayerTimeScaleAnimationDriver>&
TimeService::PlayerTimeScaleAnimationDriver::Instance() {
    static const std::shared_ptr<PlayerTimeScaleAnimationDriver> instance(
        new PlayerTimeScaleAnimationDriver());
    return instance;
}

float TimeService::PlayerTimeScaleAnimationDriver::DeltaTime() const {
    return TimeService::PlayerDeltaTime();
}

TimeService::TimeService()
    : transitionAnimation(std::make_unique<VORN::Tween::CustomAnimation<>>(
          [](float value) { ApplyGameTimeScale(value); }, 0.0f, 0.0f, 1.0f,
          VORN::Tween::Easings::Ease::Circ::In)) {}

float TimeService::EvaluatePlayerTimeScale(float effectiveGameTimeScale) {
    return PlayerTimeScaleCurve().Evaluate(effectiveGameTimeScale);
}

float TimeService::PlayerDeltaTime() {
    return Smeltry::Time::unscaledDeltaTime() * currentPlayerTimeScale;
}

void TimeService::ApplyGameTimeScale(float gameTimeScale) {
    currentGameTimeScale = gameTimeScale;
    const float effective = gameTimeScale * debugTimeScale;
    Smeltry::Time::SetTimeScale(effective);
    currentPlayerTimeScale = EvaluatePlayerTimeScale(effective);
}

void TimeService::SetDebugTimeScale(float scale) {
    debugTimeScale = scale;
    ApplyGameTimeScale(currentGameTimeScale);
}

void TimeService::TransitionToTimeScale(float timeScale, float transitionDuration,
                                        Smeltry::Action onComplete) {
    if (transitionAnimation->IsPlaying()) transitionAnimation->Abort();
    transitionOnComplete = {};
    if (transitionDuration <= 0.0f) {
        ApplyGameTimeScale(timeScale);
        if (onComplete) onComplete();
        return;
    }
    transitionAnimation->SetFrom(currentGameTimeScale);
    transitionAnimation->SetTo(timeScale);
    transitionAnimation->SetDuration(transitionDuration);
    // The target and the caller's callback stay here, so the tween's own callback is small enough
    // to be held without an allocation: every slow motion starts and ends through this.
    transitionTarget = timeScale;
    transitionOnComplete = std::move(onComplete);
    transitionAnimation->Play([this] { CompleteTransition(); });
}

void TimeService::CompleteTransition() {
    // The eased sum can miss the target by a rounding step; the end lands on it exactly.
    ApplyGameTimeScale(transitionTarget);
    // Taken out first: the callback may start the next transition.
    const Smeltry::Action done = std::move(transitionOnComplete);
    transitionOnComplete = {};
    if (done) done();
}

float TimeService::TransitionProgress() const {
    const float progress = transitionAnimation->Progress();
    return transitionAnimation->To() < 1.0f ? progress : 1.0f - progress;
}

void TimeService::SetPauseState(bool paused) {
    if (paused == isGamePaused) return;
    isGamePaused = paused;
    if (paused) {
        if (transitionAnimation->IsPlaying()) transitionAnimation->Pause();
        timeScalePriorToPausing = currentGameTimeScale;
        ApplyGameTimeScale(0.0f);
        OnPause.Invoke();
    } else {
        if (transitionAnimation->IsPaused()) transitionAnimation->Resume();
        ApplyGameTimeScale(timeScalePriorToPausing);
        OnResume.Invoke();
    }
}

void TimeService::HandleDependenciesDestroyed() {
    if (transitionAnimation->IsPlaying()) transitionAnimation->Abort();
    transitionOnComplete = {};
    ApplyGameTimeScale(1.0f);
    OnPause.Clear();
    OnResume.Clear();
}

}  // namespace Grimhollow::Gameplay
