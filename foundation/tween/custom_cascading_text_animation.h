#pragma once

#include <functional>

#include "foundation/tween/abstract_cascading_text_animation.h"

namespace Grimhollow::Utils::Animation {

// Hands every character to the caller's function with the cascade's and the character's progress;
// the caller chooses which kinds of vertex data are pushed.
class CustomCascadingTextAnimation : public AbstractCascadingTextAnimation {
  public:
    using UpdateFunction = std::function<void(TextMeshAnimationCharacterData&, float, float)>;

    CustomCascadingTextAnimation(UpdateFunction updateFunction, Smeltry::Text* textComponent,
                                 float characterInterval, float characterDuration,
                                 Smeltry::VertexDataUpdateFlags vertexUpdateFlags,
                                 VORN::Tween::Easings::EasingFunction easing = {});

    // Plays, then shuffles the characters so that they start in a random order.
    void ShufflePlay(Smeltry::Action onComplete = {});

  protected:
    void UpdateCharacter(TextMeshAnimationCharacterData& character, float progress,
                         float characterCascadeProgress) override;

  private:
    UpdateFunction updateFunction;
};

}  // namespace Grimhollow::Utils::Animation
