#pragma once

#include <memory>

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/sequenced_animation.h"

namespace Grimhollow::Gameplay::UI {

// The stage-complete captions: the end of a phase shows them with their show animation.
class MissionEndGui : public Smeltry::Cogwork {
    SMELTRY_TYPE(MissionEndGui, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<MissionEndGui>& t) {
        t.Field("showDuration", &MissionEndGui::showDuration);
    }

    std::shared_ptr<VORN::Tween::AnimationCollection> ShowAnimation() {
        if (showAnimation == nullptr) {
            showAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
            showAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
            VORN::Tween::AnimationCollectionExtensions::Wait(*showAnimation, showDuration);
        }
        return showAnimation;
    }

    float showDuration = 1.0f;

  protected:
    void OnDestroy() override {
        if (showAnimation != nullptr) showAnimation->Abort();
    }

  private:
    std::shared_ptr<VORN::Tween::AnimationCollection> showAnimation;
};

}  // namespace Grimhollow::Gameplay::UI
