/*
 * Declares a cascading text tween that displaces characters one after another, with the base class
 * supplying each one's progress.
 */
#pragma once

#include <glm/vec3.hpp>

#include "foundation/tween/abstract_cascading_text_animation.h"

namespace Grimhollow::Utils::Animation {

// Moves each character from its place by offset × ease(its progress).
class CascadingTextOffsetAnimation : public AbstractCascadingTextAnimation {
  public:
    // `characterEasingFunction` shapes the movement of each character, while `easing` goes to the
    // base class.
    CascadingTextOffsetAnimation(Smeltry::Text* textComponent, float characterInterval,
                                 float characterDuration, const glm::vec3& offset,
                                 VORN::Tween::Easings::EasingFunction characterEasingFunction = {},
                                 VORN::Tween::Easings::EasingFunction easing = {});

  protected:
    void UpdateCharacter(TextMeshAnimationCharacterData& character, float progress,
                         float characterCascadeProgress) override;

  private:
    // The full displacement, reached when the eased progress is 1; an easing may also return
    // values outside 0 to 1.
    glm::vec3 offset;
    VORN::Tween::Easings::EasingFunction characterEasingFunction;
};

}  // namespace Grimhollow::Utils::Animation
