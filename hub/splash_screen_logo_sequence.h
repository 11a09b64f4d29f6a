#pragma once

#include <memory>
#include <vector>

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class CanvasGroup;
}

namespace VORN::Tween {
class AnimationCollection;
}

namespace Grimhollow::Hub {

// The logos shown before anything else: after a first wait, each logo in turn fades in, stays,
// fades out and leaves a pause before the next. The whole run is one tween built on creation, on
// real time so a slowed game never stretches it.
class SplashScreenLogoSequence : public Smeltry::Cogwork {
    SMELTRY_TYPE(SplashScreenLogoSequence, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<SplashScreenLogoSequence>& t);

    // Plays the logos and completes once the last pause has passed.
    Smeltry::Task<> ExecuteAsync();

    std::vector<Smeltry::Ref<Smeltry::CanvasGroup>> logoImages;
    float initDelay = 1.5f;
    float displayDuration = 1.5f;
    float fadeInDuration = 0.65f;
    float fadeOutDuration = 0.45f;
    float delayInBetween = 0.75f;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<VORN::Tween::AnimationCollection> logosDisplayAnimation;
};

}  // namespace Grimhollow::Hub
