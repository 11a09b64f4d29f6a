#include "ingame_ui/hud/zombie_health_damage_text.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/transform.h"
#include "engine/runtime/trellin.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/time_format_tool.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/sequenced_animation.h"
#include "ingame_ui/hud/hud_tween.h"

namespace Grimhollow::Gameplay::UI::Gameplay {

namespace Build = VORN::Tween::AnimationCollectionExtensions;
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

void ZombieHealthDamageText::EnsureBuilt() {
    if (normalAnimation) return;
    Smeltry::Trellin* self = GetTrellin();
    Smeltry::Transform* moved = GetTransform();
    Smeltry::Text* text = targetText.Get();
    auto build = [&](const glm::vec3& from, const glm::vec3& over,
                     VORN::Tween::Easings::EasingFunction settle) {
        auto animation = MakeUnscaledAnimation<VORN::Tween::SequencedAnimation>();
        Build::Scale(*animation, moved, from, over, 0.08f, &Ease::Quad::Out);
        Build::Scale(*animation, moved, over, glm::vec3(1.0f), 0.14f, settle);
        Build::Wait(*animation, disappearDelay);
        if (text != nullptr) Build::Fade(*animation, text, 1.0f, 0.0f, 0.15f);
        Build::Activate(*animation, self, false);
        return animation;
    };
    normalAnimation = build({0.0f, 0.1f, 1.0f}, {1.1f, 0.1f, 1.0f}, &Ease::Back::Out);
    criticalAnimation = build({0.0f, 0.0f, 1.0f}, {1.3f, 1.1f, 1.0f}, &Ease::Back::In);
    bumpUpAnimation = std::make_shared<VORN::Tween::CustomAnimation<>>(
        [this](float progress) { UpdatePosition(progress); }, 0.0f, 1.0f, 0.25f, &Ease::Circ::Out);
    bumpUpAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
}

void ZombieHealthDamageText::Show(float damage, bool isCritical, float fontSize,
                                  const Smeltry::Color& textColor) {
    EnsureBuilt();
    GetTrellin()->SetActive(true);
    if (Smeltry::Text* text = targetText.Get()) {
        const float whole = std::clamp(std::floor(damage), 0.0f, 999.0f);
        // NaN fails both clamp comparisons; it shows as nothing dealt.
        const int number = std::isnan(whole) ? 0 : static_cast<int>(whole);
        const std::string& digits =
            Utils::BakedStrings::OneThousandNumberStrings()[static_cast<std::size_t>(number)];
        if (text->text() != digits) text->SetText(digits);
        text->SetColor(textColor);
        text->SetFontSize(fontSize);
    }
    bumpUpAnimation->Abort();
    GetTransform()->SetLocalPosition(glm::vec3(0.0f));
    bumpToPosition = glm::vec3(0.0f);
    if (isCritical) {
        normalAnimation->Abort();
        criticalAnimation->Play();
    } else {
        criticalAnimation->Abort();
        normalAnimation->Play();
    }
}

void ZombieHealthDamageText::BumpUp(float offsetY) {
    if (!GetTrellin()->ActiveSelf()) return;
    bumpFromPosition = GetTransform()->LocalPosition();
    bumpToPosition.y += offsetY;
    bumpUpAnimation->Play();
}

void ZombieHealthDamageText::UpdatePosition(float progress) {
    GetTransform()->SetLocalPosition(bumpFromPosition + (bumpToPosition - bumpFromPosition) * progress);
}

void ZombieHealthDamageText::OnDestroy() {
    AbortIfSet(normalAnimation);
    AbortIfSet(criticalAnimation);
    AbortIfSet(bumpUpAnimation);
}

}  // namespace Grimhollow::Gameplay::UI::Gameplay
