/*
 * Animates a single damage number on two timelines: one scales it in, holds and fades it, the
 * other slides it upwards. Show resets the position and replays the first timeline; BumpUp moves
 * the target higher and replays the second. Both tweens are built once and reused, so a number can
 * be shown again at any moment, even halfway through its fade. The object's active flag marks
 * whether the number is in use: the end of the fade clears it, and BumpUp skips a number without
 * it.
 */
#include "ingame_ui/hud/zombie_health_damage_text.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/time_format_tool.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "ingame_ui/hud/hud_tween.h"

namespace Grimhollow::Gameplay::UI::Gameplay {

using VORN::Tween::Easings::Ease;

ZombieHealthDamageText::ZombieHealthDamageText() = default;
ZombieHealthDamageText::~ZombieHealthDamageText() = default;

void ZombieHealthDamageText::Describe(Smeltry::TypeBuilder<ZombieHealthDamageText>& t) {
    t.Field("targetText", &ZombieHealthDamageText::targetText);
    t.Field("disappearDelay", &ZombieHealthDamageText::disappearDelay);
}

void ZombieHealthDamageText::Awake() {
    EnsureBuilt();
    GetTrellin()->SetActive(false);
}

namespace {
constexpr float kPopDuration = 0.08f;
constexpr float kSettleDuration = 0.14f;
constexpr float kFadeDuration = 0.15f;
}  // namespace

void ZombieHealthDamageText::EnsureBuilt() {
    if (popAnimation) return;
    // With the default delay this is 0.08 + 0.14 + 0.4 + 0.15 = 0.77 s. It is fixed at the first
    // build, while UpdatePop reads disappearDelay on each tick, so set the delay before then.
    const float total = kPopDuration + kSettleDuration + disappearDelay + kFadeDuration;
    // The value runs from 0 to total in total seconds, so UpdatePop receives elapsed time rather
    // than a share.
    popAnimation = std::make_shared<VORN::Tween::CustomAnimation<>>(
        [this](float seconds) { UpdatePop(seconds); }, 0.0f, total, total);
    popAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    bumpUpAnimation = std::make_shared<VORN::Tween::CustomAnimation<>>(
        [this](float progress) { UpdatePosition(progress); }, 0.0f, 1.0f, 0.25f, &Ease::Circ::Out);
    bumpUpAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
}

// A normal number grows flat from nothing, overshoots and settles; a critical one comes in taller
// and snaps back. Then it waits, fades and goes.
void ZombieHealthDamageText::UpdatePop(float seconds) {
    const glm::vec3 from = isPopCritical ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 0.1f, 1.0f);
    const glm::vec3 over = isPopCritical ? glm::vec3(1.3f, 1.1f, 1.0f) : glm::vec3(1.1f, 0.1f, 1.0f);
    Smeltry::Transform* self = GetTransform();
    const float fadeStart = kPopDuration + kSettleDuration + disappearDelay;
    if (seconds < kPopDuration) {
        self->SetLocalScale(from + (over - from) * Ease::Quad::Out(seconds / kPopDuration));
    } else if (seconds < kPopDuration + kSettleDuration) {
        // Back::In first pulls away from the target, so a critical number swells a little more
        // before it snaps to size; Back::Out runs past full size and returns.
        const float k = (seconds - kPopDuration) / kSettleDuration;
        const float eased = isPopCritical ? Ease::Back::In(k) : Ease::Back::Out(k);
        self->SetLocalScale(over + (glm::vec3(1.0f) - over) * eased);
    } else {
        // The settle branch stops short of k = 1, so the exact final scale is set here.
        self->SetLocalScale(glm::vec3(1.0f));
    }
    // By default the fade starts at 0.62 s, and at 0.695 s the alpha is 0.5. Nothing here raises
    // alpha again; Show sets the colour anew before each replay.
    if (seconds >= fadeStart) {
        const float fade = std::clamp((seconds - fadeStart) / kFadeDuration, 0.0f, 1.0f);
        SetGraphicAlpha(targetText.Get(), 1.0f - fade);
        if (seconds >= popAnimation->To()) GetTrellin()->SetActive(false);
    }
}

void ZombieHealthDamageText::Show(float damage, bool isCritical, float fontSize,
                                  const Smeltry::Color& textColor) {
    EnsureBuilt();
    GetTrellin()->SetActive(true);
    if (Smeltry::Text* text = targetText.Get()) {
        // The table is indexed by whole damage from 0 to 999: 15.5 shows 15, 1234.7 shows 999 and
        // a negative value shows 0.
        const float whole = std::clamp(std::floor(damage), 0.0f, 999.0f);
        // NaN fails both clamp comparisons; it shows as nothing dealt.
        const int number = std::isnan(whole) ? 0 : static_cast<int>(whole);
        const std::string& digits =
            Utils::BakedStrings::OneThousandNumberStrings()[static_cast<std::size_t>(number)];
        if (text->text() != digits) text->SetText(digits);
        text->SetColor(textColor);
        text->SetFontSize(fontSize);
    }
    // Stop the lift before the reset, or one still running would carry the number away from its
    // starting place.
    bumpUpAnimation->Abort();
    GetTransform()->SetLocalPosition(glm::vec3(0.0f));
    bumpToPosition = glm::vec3(0.0f);
    isPopCritical = isCritical;
    popAnimation->Play();
}

void ZombieHealthDamageText::BumpUp(float offsetY) {
    if (!GetTrellin()->ActiveSelf()) return;
    bumpFromPosition = GetTransform()->LocalPosition();
    // The target adds up while the start is the current position, so two quick bumps of 0.18 end
    // at 0.36 without a jump.
    bumpToPosition.y += offsetY;
    bumpUpAnimation->Play();
}

void ZombieHealthDamageText::UpdatePosition(float progress) {
    GetTransform()->SetLocalPosition(bumpFromPosition + (bumpToPosition - bumpFromPosition) * progress);
}

// Both tweens call back through a raw this, so they must stop before the object goes.
void ZombieHealthDamageText::OnDestroy() {
    AbortIfSet(popAnimation);
    AbortIfSet(bumpUpAnimation);
}

}  // namespace Grimhollow::Gameplay::UI::Gameplay
