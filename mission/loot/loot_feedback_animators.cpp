/*
 * Builds tween sequences once in Awake and replays them whenever a pickup is collected: particles
 * burst, the text appears with movement or scaling, then it fades and is disabled.
 * PlayCollectedFeedback sets the text first and then hands the completion callback to the
 * sequence. If there is no valid sequence it runs the callback at once, so the caller's cleanup
 * does not wait for an animation that cannot play. The sequences use unscaled time.
 */
#include "mission/loot/loot_feedback_animators.h"

#include <string>

#include "engine/scene/transform.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/sequenced_animation.h"

namespace Grimhollow::Gameplay::Loot {

namespace Build = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::Easings::Ease;

namespace {

std::shared_ptr<VORN::Tween::AnimationCollection> NewSequence() {
    auto sequence = std::make_shared<VORN::Tween::SequencedAnimation>();
    sequence->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    return sequence;
}

void PlayParticles(const Smeltry::Ref<Smeltry::ParticleSystem>& particles) {
    if (Smeltry::ParticleSystem* system = particles.Get()) system->Play();
}

// The null check covers a component destroyed before its Awake built the sequence.
void AbortIfPlaying(const std::shared_ptr<VORN::Tween::AnimationCollection>& animation) {
    if (animation != nullptr && animation->IsPlaying()) animation->Abort();
}

// Swaps the first "{0}" for the number, so "+{0}" with 15 gives "+15". The format must contain
// that mark: without it find returns npos and replace throws.
std::string Formatted(const char* format, int amount) {
    std::string text(format);
    text.replace(text.find("{0}"), 3, std::to_string(amount));
    return text;
}

}  // namespace

void BasicLootFeedbackAnimator::Describe(Smeltry::TypeBuilder<BasicLootFeedbackAnimator>& t) {
    t.Field("hitParticle", &BasicLootFeedbackAnimator::hitParticle);
    t.Field("lootText", &BasicLootFeedbackAnimator::lootText);
}

void BasicLootFeedbackAnimator::Awake() {
    lootAnimation = NewSequence();
    Smeltry::Text* text = lootText.Get();
    if (text == nullptr) return;
    text->SetEnabled(false);
    Smeltry::Transform* transform = text->GetTransform();
    // The position at Awake is the resting place where the rise ends, so repeated plays do not
    // drift upwards.
    const glm::vec3 rest = transform->LocalPosition();
    // The lambda captures this copy of the reference, not the component, and PlayParticles tests
    // it on each play.
    const Smeltry::Ref<Smeltry::ParticleSystem> particles(hitParticle);
    Build::Enable(*lootAnimation, text, true);
    Build::Invoke(*lootAnimation, [particles] { PlayParticles(particles); });
    Build::Parallel(*lootAnimation, [&](VORN::Tween::AnimationCollection& together) {
        Build::Fade(together, text, 0.0f, 1.0f, 0.1f);
        // Starts 0.15 below the resting height: a rest y of 0.5 rises from 0.35.
        Build::MoveLocal(together, transform, rest - glm::vec3(0.0f, 0.15f, 0.0f), rest, 0.8f,
                         Ease::Circ::Out);
        // Back::Out carries the scale slightly past 1 before it settles there.
        Build::Scale(together, transform, 0.0f, 1.0f, 0.8f, Ease::Back::Out);
    });
    Build::Fade(*lootAnimation, text, 1.0f, 0.0f, 0.4f);
    Build::Enable(*lootAnimation, text, false);
}

void BasicLootFeedbackAnimator::OnDestroy() {
    AbortIfPlaying(lootAnimation);
}

void BasicLootFeedbackAnimator::PlayCollectedFeedback(const std::string& text, Smeltry::Action onComplete) {
    if (Smeltry::Text* label = lootText.Get()) label->SetText(text);
    if (lootAnimation == nullptr || !lootAnimation->IsValid()) {
        if (onComplete) onComplete();
        return;
    }
    lootAnimation->Play(std::move(onComplete));
}

void CurrencyLootFeedbackAnimator::Describe(Smeltry::TypeBuilder<CurrencyLootFeedbackAnimator>& t) {
    t.Field("hitParticle", &CurrencyLootFeedbackAnimator::hitParticle);
    t.Field("lootText", &CurrencyLootFeedbackAnimator::lootText);
}

void CurrencyLootFeedbackAnimator::Awake() {
    normalLootAnimation = NewSequence();
    comboLootAnimation = NewSequence();
    Smeltry::Text* text = lootText.Get();
    const Smeltry::Ref<Smeltry::ParticleSystem> particles(hitParticle);
    const auto play = [particles] { PlayParticles(particles); };
    if (text == nullptr) {
        // Without a text the pickup still takes the feedback's time before it goes.
        Build::Invoke(*normalLootAnimation, play);
        // Matches the sequence with a text: 0.6 for the rise plus 0.3 for the fade.
        Build::Wait(*normalLootAnimation, 0.9f);
        Build::Invoke(*comboLootAnimation, play);
        // Likewise 0.8 for the shrink plus 0.4 for the fade.
        Build::Wait(*comboLootAnimation, 1.2f);
        return;
    }
    text->SetEnabled(false);
    Smeltry::Transform* transform = text->GetTransform();
    const glm::vec3 rest = transform->LocalPosition();
    Build::Invoke(*normalLootAnimation, play);
    Build::Parallel(*normalLootAnimation, [&](VORN::Tween::AnimationCollection& together) {
        Build::Fade(together, text, 0.0f, 1.0f, 0.1f);
        // The rise starts at local height 0, not at a distance below rest, so the resting y alone
        // sets how far the text travels.
        Build::MoveLocal(together, transform, glm::vec3(rest.x, 0.0f, rest.z), rest, 0.6f, Ease::Circ::Out);
        Build::Scale(together, transform, 0.0f, 1.0f, 0.6f, Ease::Back::Out);
    });
    Build::Fade(*normalLootAnimation, text, 1.0f, 0.0f, 0.3f);
    Build::Enable(*normalLootAnimation, text, false);

    Build::Invoke(*comboLootAnimation, play);
    Build::Parallel(*comboLootAnimation, [&](VORN::Tween::AnimationCollection& together) {
        Build::Fade(together, text, 0.0f, 1.0f, 0.1f);
        // The text shrinks from 2 to 1.5 and keeps that scale afterwards; the normal sequence sets
        // its own scale from 0, so it is not affected. Back::In first swells a little beyond 2.
        Build::Scale(together, transform, glm::vec3(2.0f, 2.0f, 1.0f), glm::vec3(1.5f, 1.5f, 1.0f), 0.8f,
                     Ease::Back::In);
    });
    Build::Fade(*comboLootAnimation, text, 1.0f, 0.0f, 0.4f);
    Build::Enable(*comboLootAnimation, text, false);
}

void CurrencyLootFeedbackAnimator::OnDestroy() {
    // Both sequences are checked, since either may be running when the component goes.
    AbortIfPlaying(normalLootAnimation);
    AbortIfPlaying(comboLootAnimation);
}

void CurrencyLootFeedbackAnimator::PlayCollectedFeedback(int amount, bool isCombo,
                                                         Smeltry::Action onComplete) {
    if (Smeltry::Text* text = lootText.Get()) {
        // These sequences never enable the text themselves, so an amount of 0 leaves it hidden
        // while they run their full length. The sequence disables it again at its end, which is
        // why each play has to set it here.
        text->SetEnabled(amount > 0);
        text->SetText(Formatted(isCombo ? kComboFormat : kAmountFormat, amount));
    }
    const auto& animation = isCombo ? comboLootAnimation : normalLootAnimation;
    // With nothing to play, the callback runs immediately so that the caller can still finish its
    // work.
    if (animation == nullptr || !animation->IsValid()) {
        if (onComplete) onComplete();
        return;
    }
    animation->Play(std::move(onComplete));
}

}  // namespace Grimhollow::Gameplay::Loot
