#include "foundation/tween/abstract_cascading_text_animation.h"

#include <algorithm>

#include "engine/object/debug.h"

namespace Grimhollow::Utils::Animation {

using Smeltry::VertexDataUpdateFlags;

AbstractCascadingTextAnimation::AbstractCascadingTextAnimation(Smeltry::Text* component, float interval,
                                                               float duration, VertexDataUpdateFlags flags,
                                                               VORN::Tween::Easings::EasingFunction easing)
    : TimedAnimation(component ? component->GetTrellin() : nullptr, 0.0f, std::move(easing)),
      textComponent(component),
      characterInterval(interval),
      characterDuration(duration),
      vertexUpdateFlags(flags) {}

bool AbstractCascadingTextAnimation::IsValid() const {
    return static_cast<bool>(textComponent);
}

void AbstractCascadingTextAnimation::Play(Smeltry::Action onComplete, Smeltry::Action onAbort) {
    if (Smeltry::Text* component = textComponent.Get()) {
        component->SetEnabled(true);
        component->ForceMeshUpdate();
        textInfo = component->textInfo();
        text = component->text();
        BuildCharacterData();
        cascadeDuration = std::max(
            0.0f, characterDuration + characterInterval * static_cast<float>(textInfo.characterCount - 1));
        SetDuration(cascadeDuration);
    }
    // A destroyed text is refused (and logged) by the timed tween's play.
    TimedAnimation::Play(std::move(onComplete), std::move(onAbort));
}

void AbstractCascadingTextAnimation::BuildCharacterData() {
    const bool copyPositions = Smeltry::HasFlag(vertexUpdateFlags, VertexDataUpdateFlags::Positions);
    std::vector<std::shared_ptr<const Smeltry::TextMeshInfo>> originals;
    originals.reserve(textInfo.meshInfo.size());
    for (const auto& mesh : textInfo.meshInfo) {
        if (copyPositions) {
            originals.push_back(std::make_shared<const Smeltry::TextMeshInfo>(*mesh));
        } else {
            originals.push_back(mesh);
        }
    }
    characterData.clear();
    characterData.reserve(textInfo.characterInfo.size());
    for (std::size_t i = 0; i < textInfo.characterInfo.size(); ++i) {
        const Smeltry::TextCharacterInfo& info = textInfo.characterInfo[i];
        const auto mesh = static_cast<std::size_t>(info.meshIndex);
        characterData.push_back({originals[mesh], textInfo.meshInfo[mesh], info, static_cast<int>(i)});
    }
}

bool AbstractCascadingTextAnimation::AbortIfTextChanged() {
    const Smeltry::Text* component = textComponent.Get();
    if (!IsPlaying() || component == nullptr || component->text() == text) return false;
    Abort();
    Smeltry::Debug::LogWarning("The text has changed halfway through a TextAnimation");
    // The tick that called in must not go on to complete the aborted cascade: put the clock back at
    // the start unless the abort callback has already started a new play.
    if (!IsPlaying()) SetCurrentTime(IsReversed() ? Duration() : 0.0f);
    return true;
}

void AbstractCascadingTextAnimation::Refresh(float progress) {
    Smeltry::Text* component = textComponent.Get();
    if (component == nullptr) return;
    if (AbortIfTextChanged()) return;

    // In seconds of the cascade as laid out at play rather than in fractions of the duration: a
    // cascade of no length needs no division by zero, and one sped up or slowed down keeps its shape.
    const float time = progress * cascadeDuration;
    for (std::size_t i = 0; i < characterData.size(); ++i) {
        const float start = characterInterval * static_cast<float>(i);
        float characterProgress;
        if (characterDuration > 0.0f) {
            characterProgress = std::clamp((time - start) / characterDuration, 0.0f, 1.0f);
        } else {
            characterProgress = time >= start ? 1.0f : 0.0f;
        }
        UpdateCharacter(characterData[i], progress, characterProgress);
    }

    if (progress >= 1.0f) {
        component->ForceMeshUpdate();
    } else {
        component->UpdateVertexData(vertexUpdateFlags);
    }
}

void AbstractCascadingTextAnimation::FastForward() {
    // A cascade whose text has changed ends as aborted, not also as completed.
    if (AbortIfTextChanged()) return;
    TimedAnimation::FastForward();
}

}  // namespace Grimhollow::Utils::Animation
