/*
 * Builds a single animation from the list of logos in Awake and plays it when ExecuteAsync is
 * awaited. Awake must therefore have run first, and changes to the durations or the logo list
 * after it do not rebuild the animation. OnDestroy aborts a run still in progress.
 */
#include "hub/splash_screen_logo_sequence.h"

#include "engine/ui/canvas_group.h"
#include "foundation/game_utils/async_utils.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/sequenced_animation.h"

namespace Grimhollow::Hub {

namespace Build = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::Easings::Ease;

void SplashScreenLogoSequence::Describe(Smeltry::TypeBuilder<SplashScreenLogoSequence>& t) {
    t.Field("logoImages", &SplashScreenLogoSequence::logoImages);
    t.Field("initDelay", &SplashScreenLogoSequence::initDelay);
    t.Field("displayDuration", &SplashScreenLogoSequence::displayDuration);
    t.Field("fadeInDuration", &SplashScreenLogoSequence::fadeInDuration);
    t.Field("fadeOutDuration", &SplashScreenLogoSequence::fadeOutDuration);
    t.Field("delayInBetween", &SplashScreenLogoSequence::delayInBetween);
}

void SplashScreenLogoSequence::Awake() {
    auto sequence = std::make_shared<VORN::Tween::SequencedAnimation>();
    sequence->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    Build::Wait(*sequence, initDelay);
    for (const Smeltry::Ref<Smeltry::CanvasGroup>& logo : logoImages) {
        Smeltry::CanvasGroup* group = logo.Get();
        // An empty slot adds neither fades nor pauses, so it does not lengthen the run.
        if (group == nullptr) continue;
        // Hidden at once, since the logo's own fade starts only after the first wait and the turns
        // of the logos before it.
        group->SetAlpha(0.0f);
        // Each logo gets its own inner sequence. With the default values one turn lasts 0.65 + 1.5
        // + 0.45 + 0.75 = 3.35 seconds, so two logos after the 1.5 second wait take 8.2 seconds in
        // all.
        Build::Sequence(*sequence, [this, group](VORN::Tween::AnimationCollection& one) {
            Build::Fade(one, group, 0.0f, 1.0f, fadeInDuration, &Ease::Circ::In);
            Build::Wait(one, displayDuration);
            Build::Fade(one, group, 1.0f, 0.0f, fadeOutDuration, &Ease::Circ::Out);
            Build::Wait(one, delayInBetween);
        });
    }
    logosDisplayAnimation = std::move(sequence);
}

void SplashScreenLogoSequence::OnDestroy() {
    // The fades hold plain pointers to the canvas groups, so the animation must not go on running
    // once the scene objects are torn down.
    if (logosDisplayAnimation) logosDisplayAnimation->Abort();
}

Smeltry::Task<> SplashScreenLogoSequence::ExecuteAsync() {
    co_await Utils::AsyncUtils::PlayAsync(logosDisplayAnimation);
}

}  // namespace Grimhollow::Hub
