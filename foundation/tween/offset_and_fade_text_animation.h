#pragma once

#include <glm/vec3.hpp>

#include "foundation/tween/abstract_cascading_text_animation.h"

namespace Grimhollow::Utils::Animation {

// Moves each character by offset × offsetEase(its progress) and sets its alpha to
// fadeEase(its progress); the characters' own colours (rich-text colour tags) are kept.
class OffsetAndFadeTextAnimation : public AbstractCascadingTextAnimation {
  public:
    OffsetAndFadeTextAnimation(Smeltry::Text* textComponent, float characterInterval, float characterDuration,
                               const glm::vec3& offset,
                               VORN::Tween::Easings::EasingFunction offsetEasingFunc = {},
                               VORN::Tween::Easings::EasingFunction fadeEasingFunc = {},
                               VORN::Tween::Easings::EasingFunction easing = {});

  protected:
    void UpdateCharacter(TextMeshAnimationCharacterData& character, float progress,
                         float characterCascadeProgress) override;

  private:
    glm::vec3 offset;
    VORN::Tween::Easings::EasingFunction offsetEasingFunc;
    VORN::Tween::Easings::EasingFunction fadeEasingFunc;
};

}  // namespace Grimhollow::Utils::Animation
