/*
 * Pops a gauge up when a scream starts, fills it from the scream's playback position and shrinks
 * it away when the scream stops. Awake builds a show and a hide sequence and subscribes to the
 * screamer; the start handler then stores the playback state and its stretch, which Update reads
 * each frame until the stop handler clears the state. Both sequences drive the same active flag
 * and scale, so each handler aborts the other one before playing its own.
 */
#include "combat/enemies/special/zombie_screamer_timer_gui.h"

#include <algorithm>

#include "combat/enemies/special/zombie_screamer_behaviour.h"
#include "engine/math/mathf.h"
#include "engine/object/exceptions.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/function_call_animation.h"
#include "foundation/tween/scale_animation.h"
#include "foundation/tween/sequenced_animation.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Gameplay::Enemies {

using VORN::Tween::Easings::Ease;

// Defined here, where SequencedAnimation is complete: the header only declares it, and the
// unique_ptr members need the full type to delete it.
ZombieScreamerTimerGui::ZombieScreamerTimerGui() = default;
ZombieScreamerTimerGui::~ZombieScreamerTimerGui() = default;

void ZombieScreamerTimerGui::Describe(Smeltry::TypeBuilder<ZombieScreamerTimerGui>& t) {
    t.Field("zombieScreamerBehaviour", &ZombieScreamerTimerGui::zombieScreamerBehaviour);
    t.Field("canvasAnimator", &ZombieScreamerTimerGui::canvasAnimator);
    t.Field("backgroundImage", &ZombieScreamerTimerGui::backgroundImage);
    t.Field("fillImage", &ZombieScreamerTimerGui::fillImage);
}

ScreamAnimationTimes ZombieScreamerTimerGui::TimesOf(ScreamType type) {
    switch (type) {
        case ScreamType::Short:
            return {0.25f, 0.79f};
        case ScreamType::Medium:
            return {0.18f, 0.70f};
        case ScreamType::Long:
            return {0.15f, 0.79f};
    }
    throw Smeltry::ArgumentOutOfRangeException("type");
}

// Must run before a handler can, since the handlers use the sequences without checking them.
void ZombieScreamerTimerGui::Awake() {
    using namespace VORN::Tween;
    Smeltry::Transform* background =
        backgroundImage.Get() != nullptr ? backgroundImage->GetTransform() : nullptr;
    showAnimation = std::make_unique<SequencedAnimation>();
    // Comes first because the object is inactive between screams and has to be on for the pop to
    // be seen.
    showAnimation->Add(std::make_shared<FunctionCallAnimation>([this] {
        GetTrellin()->SetActive(true);
        if (Hub::UI::CanvasAnimator* canvas = canvasAnimator.Get()) canvas->Show();
    }));
    hideAnimation = std::make_unique<SequencedAnimation>();
    hideAnimation->Add(std::make_shared<FunctionCallAnimation>([this] {
        if (Hub::UI::CanvasAnimator* canvas = canvasAnimator.Get()) canvas->Hide();
    }));
    // Without a background the gauge still switches on and off, just without scaling.
    if (background != nullptr) {
        showAnimation->Add(std::make_shared<ScaleAnimation>(background, glm::vec3(0.0f), glm::vec3(1.0f),
                                                            SCALE_UP_DURATION, &Ease::Elastic::Out));
        hideAnimation->Add(std::make_shared<ScaleAnimation>(background, glm::vec3(1.0f), glm::vec3(0.0f),
                                                            SCALE_DOWN_DURATION, &Ease::Circ::Out));
    }
    // Last in the sequence, so that the shrink is seen before the object goes.
    hideAnimation->Add(std::make_shared<FunctionCallAnimation>([this] { GetTrellin()->SetActive(false); }));
    for (const ScreamType type : {ScreamType::Short, ScreamType::Medium, ScreamType::Long})
        screamNormalizedTimes[type] = TimesOf(type);
    if (ZombieScreamerBehaviour* screamer = zombieScreamerBehaviour.Get()) {
        screamerSubscriptions.Add(
            screamer->OnScreamStart.Subscribe(this, &ZombieScreamerTimerGui::HandleScreamStart));
        screamerSubscriptions.Add(
            screamer->OnScreamStop.Subscribe(this, &ZombieScreamerTimerGui::HandleScreamStop));
    }
    GetTrellin()->SetActive(false);
}

void ZombieScreamerTimerGui::HandleScreamStart(Smeltry::PlaybackState* state, ScreamType type) {
    // A hide left running would end by switching the object off in the middle of the new scream.
    if (hideAnimation->IsPlaying()) hideAnimation->Abort();
    showAnimation->Play();
    screamAnimationState = state;
    const ScreamAnimationTimes& times = screamNormalizedTimes.at(type);
    currentInitialNormalizedTime = times.initialTime;
    currentFinalNormalizedTime = times.finalTime;
}

void ZombieScreamerTimerGui::Update() {
    const Smeltry::PlaybackState* state = screamAnimationState.Get();
    Smeltry::Image* fill = fillImage.Get();
    // No state means no scream is under way; the fill then keeps its last amount.
    if (state == nullptr || fill == nullptr) return;
    // For a medium scream, 0.18 to 0.70, a position of 0.44 gives 0.26 / 0.52 = 0.5. Positions
    // outside the stretch are held at empty or full.
    fill->SetFillAmount(
        std::clamp(Smeltry::Mathf::InverseLerp(currentInitialNormalizedTime, currentFinalNormalizedTime,
                                               state->NormalizedTime()),
                   0.0f, 1.0f));
}

// Completed or interrupted, the gauge leaves in the same way.
void ZombieScreamerTimerGui::HandleScreamStop(bool /*completed*/) {
    if (showAnimation->IsPlaying()) showAnimation->Abort();
    hideAnimation->Play();
    screamAnimationState = nullptr;
}

// The sequences' callbacks capture this object, so none may play on after it. The null checks
// cover a gauge destroyed before its Awake.
void ZombieScreamerTimerGui::OnDestroy() {
    if (showAnimation != nullptr && showAnimation->IsPlaying()) showAnimation->Abort();
    if (hideAnimation != nullptr && hideAnimation->IsPlaying()) hideAnimation->Abort();
}

}  // namespace Grimhollow::Gameplay::Enemies
