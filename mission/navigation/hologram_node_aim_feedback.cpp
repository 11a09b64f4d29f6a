/*
 * Builds four tween groups for a node's gaze feedback and switches between them as focus comes and
 * goes. Two groups loop while focused, one pulsing the colour and one turning and bobbing the
 * arrow; the other two are short transitions that open and close the effect. BeginFocus starts the
 * opening and the loops. EndFocus plays the closing and lets the loops run until it finishes, so
 * the arrow keeps moving while it shrinks.
 */
#include "mission/navigation/hologram_node_aim_feedback.h"

#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/color_shader_property_animation.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/paralleled_animation.h"

namespace Grimhollow::Gameplay::Sensors {

using VORN::Tween::ParalleledAnimation;
using VORN::Tween::Easings::Ease;

HologramNodeAimFeedback::HologramNodeAimFeedback() = default;
HologramNodeAimFeedback::~HologramNodeAimFeedback() = default;

void HologramNodeAimFeedback::Describe(Smeltry::TypeBuilder<HologramNodeAimFeedback>& t) {
    t.Field("directionIndicator", &HologramNodeAimFeedback::directionIndicator);
    t.Field("arrow", &HologramNodeAimFeedback::arrow);
    t.Field("buttonPrompt", &HologramNodeAimFeedback::buttonPrompt);
    t.Field("startColor", &HologramNodeAimFeedback::startColor);
    t.Field("color", &HologramNodeAimFeedback::color);
    t.Field("animationDuration", &HologramNodeAimFeedback::animationDuration);
    t.Field("movementRange", &HologramNodeAimFeedback::movementRange);
}

void HologramNodeAimFeedback::Awake() {
    EnsureSetUp();
}

// The node may focus a feedback that never woke (it sits under an inactive object), so every entry
// point builds the tweens first.
void HologramNodeAimFeedback::EnsureSetUp() {
    namespace Build = VORN::Tween::AnimationCollectionExtensions;
    // The first group doubles as the built flag: once it exists, further calls return without
    // adding the tweens twice.
    if (shaderAnimation) return;
    const auto unscaled = VORN::Tween::UnscaledAnimationDriver::Instance();
    auto make = [&unscaled] {
        auto collection = std::make_shared<ParalleledAnimation>();
        collection->SetAnimationDriver(unscaled);
        return collection;
    };
    shaderAnimation = make();
    arrowAnimation = make();
    startFocusAnimation = make();
    endFocusAnimation = make();

    // Each renderer is optional. One that is unset adds no tweens, and with neither set the groups
    // stay empty.
    if (Smeltry::SkinnedMeshRenderer* indicator = directionIndicator.Get()) {
        shaderAnimation->Add(std::make_shared<VORN::Tween::ColorShaderPropertyAnimation>(
            indicator, startColor, color, animationDuration, &Ease::PingPong::Sine));
        // Shape weight 0 is the unfolded state and 100 the folded one, so gaining focus drives the
        // weight down.
        Build::BlendShapeTo(*startFocusAnimation, indicator, 0, 0.0f, 0.35f, &Ease::Bounce::Out);
        Build::BlendShapeTo(*endFocusAnimation, indicator, 0, 100.0f, 0.35f, &Ease::Circ::Out);
    }
    if (Smeltry::Renderer* arrowRenderer = arrow.Get()) {
        Smeltry::Transform* arrowTransform = arrowRenderer->GetTransform();
        shaderAnimation->Add(std::make_shared<VORN::Tween::ColorShaderPropertyAnimation>(
            arrowRenderer, startColor, color, animationDuration, &Ease::PingPong::Sine));
        // The turn and the bob both last twice animationDuration and so restart together. At the
        // default of 1.0 they take 2.0, during which the colour pulses twice. Ending at 360
        // degrees meets the start at 0 without a jump.
        Build::RotateLocal(*arrowAnimation, arrowTransform, glm::vec3(0.0f), glm::vec3(0.0f, 360.0f, 0.0f),
                           2.0f * animationDuration);
        Build::MoveLocal(*arrowAnimation, arrowTransform, {0.0f, movementRange.from, 0.0f},
                         {0.0f, movementRange.to, 0.0f}, 2.0f * animationDuration, &Ease::PingPong::Sine);
        Build::ScaleTo(*startFocusAnimation, arrowTransform, 0.7f, 0.5f, &Ease::Back::Out);
        Build::ScaleTo(*endFocusAnimation, arrowTransform, 0.0f, 0.35f, &Ease::Expo::Out);
        // The arrow starts at scale zero and stays unseen until the first focus grows it to 0.7.
        arrowTransform->SetLocalScale(glm::vec3(0.0f));
    }
    if (Smeltry::SpriteRenderer* prompt = buttonPrompt.Get()) prompt->SetEnabled(false);
}

// Stops whatever still plays, since the tweens act on renderers and transforms that may go too.
// The pointers are null if the set-up never ran.
void HologramNodeAimFeedback::OnDestroy() {
    for (const auto& collection : {shaderAnimation, arrowAnimation, startFocusAnimation, endFocusAnimation}) {
        if (collection) collection->Abort();
    }
}

bool HologramNodeAimFeedback::IsLooping() const {
    return arrowAnimation && arrowAnimation->IsPlaying();
}

void HologramNodeAimFeedback::BeginFocus() {
    EnsureSetUp();
    // Both transitions drive the same blend shape and arrow scale, so the opposite one is stopped
    // before this one plays.
    endFocusAnimation->Abort();
    if (startFocusAnimation->IsValid()) startFocusAnimation->Play();
    // A quick return of the gaze can find the loops still running from the last focus. They are
    // left alone then, so colour and arrow do not jump back to their start.
    if (shaderAnimation->IsValid() && !shaderAnimation->IsPlaying()) shaderAnimation->Play(-1);
    if (arrowAnimation->IsValid() && !arrowAnimation->IsPlaying()) arrowAnimation->Play(-1);
    if (Smeltry::SpriteRenderer* prompt = buttonPrompt.Get()) prompt->SetEnabled(true);
}

void HologramNodeAimFeedback::EndFocus() {
    EnsureSetUp();
    startFocusAnimation->Abort();
    // Weak pointers keep the stored callback from holding the groups alive after this component is
    // gone.
    const std::weak_ptr<ParalleledAnimation> shader = shaderAnimation;
    const std::weak_ptr<ParalleledAnimation> spin = arrowAnimation;
    if (endFocusAnimation->IsValid()) {
        endFocusAnimation->Play([shader, spin] {
            if (const auto s = shader.lock()) {
                // Moving to the end of the cycle before stopping keeps the colour from freezing
                // midway through a pulse. The arrow needs no such step, as its scale has reached
                // zero by then.
                s->FastForward();
                s->Abort();
            }
            if (const auto a = spin.lock()) a->Abort();
        });
    }
    if (Smeltry::SpriteRenderer* prompt = buttonPrompt.Get()) prompt->SetEnabled(false);
}

}  // namespace Grimhollow::Gameplay::Sensors
