/*
 * Shows, fills, pops and finally switches off an icon. The authored scale and pose are captured
 * once; the fill scale, the placement and the closing animation build on them, so showing or
 * retiring the icon runs that setup first. Showing and hiding switch the whole object on or off.
 * Once the icon is retired, a flag turns both into no-ops and leaves the last switch-off to the
 * closing animation.
 */
#include "mission/navigation/player_action_icon.h"

#include <algorithm>

#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/paralleled_animation.h"
#include "foundation/utils/billboarder.h"
#include "mission/navigation/nav_node.h"

namespace Grimhollow::Gameplay::NavNodes {

using VORN::Tween::Easings::Ease;

namespace {
int ThresholdShaderPropertyId() {
    static const int id = Smeltry::Shader::PropertyToID("_Threshold");
    return id;
}
}  // namespace

PlayerActionIcon::PlayerActionIcon() = default;
PlayerActionIcon::~PlayerActionIcon() = default;

void PlayerActionIcon::Describe(Smeltry::TypeBuilder<PlayerActionIcon>& t) {
    t.Field("billboarder", &PlayerActionIcon::billboarder);
    t.Field("iconSprite", &PlayerActionIcon::iconSprite);
    t.Field("fillSprite", &PlayerActionIcon::fillSprite);
    t.Field("disappearAnimationDuration", &PlayerActionIcon::disappearAnimationDuration);
    t.Field("showOnPreviousNode", &PlayerActionIcon::showOnPreviousNode);
}

void PlayerActionIcon::Awake() {
    // Show sets the icon up before it activates the object, so when that activation wakes the
    // icon, hiding it here would undo the Show.
    const bool wasSetUp = isSetUp;
    EnsureSetUp();
    if (!wasSetUp) GetTrellin()->SetActive(false);
}

// Taken from the authored pose once, when the icon wakes or is first shown, whichever comes first.
void PlayerActionIcon::EnsureSetUp() {
    namespace Build = VORN::Tween::AnimationCollectionExtensions;
    if (isSetUp) return;
    isSetUp = true;
    Smeltry::Transform* self = GetTransform();
    // Must be read before SetFillProgress below writes the scale. With an authored scale of 1,
    // focus is 1.1 and the pop ends at 1.32.
    defaultScale = self->LocalScale();
    focusScale = defaultScale * 1.1f;
    activatedAnimation = std::make_shared<VORN::Tween::ParalleledAnimation>();
    activatedAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    Build::Scale(*activatedAnimation, self, focusScale, focusScale * 1.2f, disappearAnimationDuration,
                 &Ease::Circ::Out);
    if (Smeltry::SpriteRenderer* icon = iconSprite.Get()) {
        Build::Fade(*activatedAnimation, icon, 1.0f, 0.0f, disappearAnimationDuration);
    }
    if (Smeltry::SpriteRenderer* fill = fillSprite.Get()) {
        Build::Fade(*activatedAnimation, fill, 1.0f, 0.0f, disappearAnimationDuration);
    }
    defaultPosition = self->Position();
    defaultRotation = self->Rotation();
    SetFillProgress(0.0f);
}

void PlayerActionIcon::OnDestroy() {
    if (activatedAnimation) activatedAnimation->Abort();
}

void PlayerActionIcon::SetFillProgress(float progress) {
    // The growth is over after the first tenth: progress 0.05 goes half the way to focusScale, 0.1
    // and above the whole way. The threshold falls by the fourth power, so progress 0.5 gives
    // 0.0625.
    const float toFocus = std::clamp(10.0f * progress, 0.0f, 1.0f);
    GetTransform()->SetLocalScale(defaultScale + (focusScale - defaultScale) * toFocus);
    if (Smeltry::SpriteRenderer* fill = fillSprite.Get()) {
        fill->material().SetFloat(ThresholdShaderPropertyId(), Ease::Quart::In(1.0f - progress));
    }
}

void PlayerActionIcon::Show(NavNode* navNode, bool isCurrentNode, bool /*instant*/) {
    if (isDone) return;
    if (!isCurrentNode && !showOnPreviousNode) return;
    EnsureSetUp();
    GetTrellin()->SetActive(true);
    // On the current node the authored rotation has to hold, so the billboarder is off; elsewhere
    // it does the turning, and only the position is set below.
    if (auto* turner = billboarder.Get()) turner->SetEnabled(!isCurrentNode);
    if (isCurrentNode || navNode == nullptr) {
        GetTransform()->SetPositionAndRotation(defaultPosition, defaultRotation);
    } else {
        GetTransform()->SetPosition(navNode->GetTransform()->Position() + glm::vec3(0.0f, 1.5f, 0.0f));
    }
}

void PlayerActionIcon::Hide(bool /*instant*/) {
    if (isDone) return;
    GetTrellin()->SetActive(false);
}

void PlayerActionIcon::DisableForever() {
    EnsureSetUp();
    // Set before the animation plays, so a Hide during the pop returns early and can't cut it
    // short.
    isDone = true;
    const Smeltry::Ref<Smeltry::Trellin> object(GetTrellin());
    activatedAnimation->Play([object] {
        if (Smeltry::Trellin* o = object.Get()) o->SetActive(false);
    });
}

}  // namespace Grimhollow::Gameplay::NavNodes
