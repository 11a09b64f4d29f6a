/*
 * Shifts and fades text one character at a time. The base class runs the cascade and calls
 * UpdateCharacter with each character's own progress, which drives both the offset and the alpha.
 * Of the three easings, the last goes to the base and the other two shape these effects
 * separately.
 */
#include "foundation/tween/offset_and_fade_text_animation.h"

namespace Grimhollow::Utils::Animation {

OffsetAndFadeTextAnimation::OffsetAndFadeTextAnimation(Smeltry::Text* component, float interval,
                                                       float duration, const glm::vec3& characterOffset,
                                                       VORN::Tween::Easings::EasingFunction offsetEasing,
                                                       VORN::Tween::Easings::EasingFunction fadeEasing,
                                                       VORN::Tween::Easings::EasingFunction easing)
    : AbstractCascadingTextAnimation(
          component, interval, duration,
          Smeltry::VertexDataUpdateFlags::Positions | Smeltry::VertexDataUpdateFlags::Colors32,
          std::move(easing)),
      offset(characterOffset),
      offsetEasingFunc(std::move(offsetEasing)),
      fadeEasingFunc(std::move(fadeEasing)) {}

void OffsetAndFadeTextAnimation::UpdateCharacter(TextMeshAnimationCharacterData& character,
                                                 float /*progress*/, float characterCascadeProgress) {
    const float t = characterCascadeProgress;
    // Resetting comes first because the translation is relative; without it, each update would add
    // its offset to the previous one.
    character.ResetVertices();
    // An empty easing means linear: with offset (0, 4, 0) and t = 0.5 the character is shifted by
    // 2 in y. The shift grows with t, so it starts at the character's own place.
    character.TranslateVertices(offset * (offsetEasingFunc ? offsetEasingFunc(t) : t));
    character.SetAlpha(fadeEasingFunc ? fadeEasingFunc(t) : t);
}

}  // namespace Grimhollow::Utils::Animation
