#pragma once

#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "engine/ui/text.h"
#include "foundation/tween/text_mesh_animation_character_data.h"
#include "foundation/tween/timed_animation.h"

namespace Grimhollow::Utils::Animation {

// A text tween in which every visible character runs its own short animation, each starting
// characterInterval after the one before: a text of n characters takes characterDuration +
// (n − 1) × characterInterval. When it ends the text's mesh is rebuilt, so every per-character
// change goes and the plain text shows (a fade-out leaves the text visible: hide or clear it in the
// completion callback). A text changed while the cascade plays aborts it.
class AbstractCascadingTextAnimation : public VORN::Tween::TimedAnimation {
  public:
    // Valid while the text component exists.
    bool IsValid() const override;
    using VORN::Tween::TimedAnimation::Play;
    // Enables the text, lays it out now and takes its characters and their timings from it.
    void Play(Smeltry::Action onComplete, Smeltry::Action onAbort = {}) override;
    void FastForward() override;

    const std::vector<TextMeshAnimationCharacterData>& CharacterData() const { return characterData; }

  protected:
    AbstractCascadingTextAnimation(Smeltry::Text* textComponent, float characterInterval,
                                   float characterDuration, Smeltry::VertexDataUpdateFlags vertexUpdateFlags,
                                   VORN::Tween::Easings::EasingFunction easing);

    void Refresh(float progress) override;
    // progress is the whole cascade's, characterCascadeProgress the character's own, both 0..1.
    virtual void UpdateCharacter(TextMeshAnimationCharacterData& character, float progress,
                                 float characterCascadeProgress) = 0;

    Smeltry::Ref<Smeltry::Text> textComponent;
    float characterInterval = 0.0f;
    float characterDuration = 0.0f;
    Smeltry::VertexDataUpdateFlags vertexUpdateFlags = Smeltry::VertexDataUpdateFlags::None;
    Smeltry::TextInfo textInfo;
    std::string text;
    std::vector<TextMeshAnimationCharacterData> characterData;

  private:
    void BuildCharacterData();
    float cascadeDuration = 0.0f;
    // True when the text is no longer the one the cascade started with; the cascade is then aborted.
    bool AbortIfTextChanged();
};

}  // namespace Grimhollow::Utils::Animation
