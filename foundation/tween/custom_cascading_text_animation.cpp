/*
 * Forwards each character update of a text cascade to a function supplied by the caller. Timing
 * and vertex upload are left to the base class, which shares characterData with ShufflePlay.
 */
#include "foundation/tween/custom_cascading_text_animation.h"

#include "engine/object/exceptions.h"
#include "foundation/utils/collection_extensions.h"

namespace Grimhollow::Utils::Animation {

CustomCascadingTextAnimation::CustomCascadingTextAnimation(UpdateFunction function, Smeltry::Text* component,
                                                           float interval, float duration,
                                                           Smeltry::VertexDataUpdateFlags flags,
                                                           VORN::Tween::Easings::EasingFunction easing)
    : AbstractCascadingTextAnimation(component, interval, duration, flags, std::move(easing)),
      updateFunction(std::move(function)) {
    if (!updateFunction) throw Smeltry::ArgumentNullException("updateFunction");
}

void CustomCascadingTextAnimation::ShufflePlay(Smeltry::Action onComplete) {
    Play(std::move(onComplete));
    // Updates made inside Play still see the earlier order; later ones follow the shuffled list. A
    // character's place in the list thus stops matching its place in the text, so callbacks should
    // identify it by CharacterIndex.
    characterData = VORN::Utils::CollectionExtensions::Shuffle(characterData);
}

void CustomCascadingTextAnimation::UpdateCharacter(TextMeshAnimationCharacterData& character, float progress,
                                                   float characterCascadeProgress) {
    updateFunction(character, progress, characterCascadeProgress);
}

}  // namespace Grimhollow::Utils::Animation
