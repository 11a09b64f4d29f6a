/*
 * Shifts each character's vertices by an eased share of a fixed offset, while the base class works
 * out the timing and asks for a vertex update of positions.
 */
#include "foundation/tween/cascading_text_offset_animation.h"

namespace Grimhollow::Utils::Animation {

CascadingTextOffsetAnimation::CascadingTextOffsetAnimation(
    Smeltry::Text* component, float interval, float duration, const glm::vec3& characterOffset,
    VORN::Tween::Easings::EasingFunction characterEasing, VORN::Tween::Easings::EasingFunction easing)
    : AbstractCascadingTextAnimation(component, interval, duration, Smeltry::VertexDataUpdateFlags::Positions,
                                     std::move(easing)),
      offset(characterOffset),
      characterEasingFunction(std::move(characterEasing)) {}

void CascadingTextOffsetAnimation::UpdateCharacter(TextMeshAnimationCharacterData& character,
                                                   float /*progress*/, float characterCascadeProgress) {
    // Without a character easing the raw progress is used, giving a linear move.
    const float eased = characterEasingFunction ? characterEasingFunction(characterCascadeProgress)
                                                : characterCascadeProgress;
    // Resetting first makes the offset count from the original place; otherwise each frame's shift
    // would add to the last.
    character.ResetVertices();
    character.TranslateVertices(offset * eased);
}

}  // namespace Grimhollow::Utils::Animation
