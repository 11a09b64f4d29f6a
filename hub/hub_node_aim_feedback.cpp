/*
 * Moves a prompt image up and down on an endless tween and fades between two canvases as focus
 * comes and goes. Awake builds and starts the tween, which the component holds until OnDestroy
 * aborts it. BeginFocus and EndFocus both go through Swap, with the two canvases in opposite
 * roles.
 */
#include "hub/hub_node_aim_feedback.h"

#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/image.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/move_animation.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Hub {

using VORN::Tween::Easings::Ease;

void HubNodeAimFeedback::Describe(Smeltry::TypeBuilder<HubNodeAimFeedback>& t) {
    t.Field("navPromptCanvas", &HubNodeAimFeedback::navPromptCanvas);
    t.Field("hubFocusCanvas", &HubNodeAimFeedback::hubFocusCanvas);
    t.Field("navPromptImage", &HubNodeAimFeedback::navPromptImage);
}

HubNodeAimFeedback::HubNodeAimFeedback() = default;
HubNodeAimFeedback::~HubNodeAimFeedback() = default;

void HubNodeAimFeedback::Awake() {
    Smeltry::Image* image = navPromptImage.Get();
    // Without an image no tween is made and floatAnimation stays null; the canvases can still be
    // swapped.
    if (image == nullptr) return;
    Smeltry::Transform* transform = image->GetTransform();
    const glm::vec3 from = transform->LocalPosition();
    // The end point is relative to where the image rests: a local y of 2.0 rises to 2.1 in one
    // leg.
    floatAnimation = std::make_shared<VORN::Tween::MoveAnimation>(transform, from,
                                                                  from + glm::vec3(0.0f, FLOAT_OFFSET, 0.0f),
                                                                  FLOAT_DURATION, &Ease::Sine::InOut, true);
    floatAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    // Each leg runs the other way: up, down, up, for as long as the node stands.
    const std::weak_ptr<VORN::Tween::MoveAnimation> weak = floatAnimation;
    // The callback is handed to the animation itself, so a shared_ptr captured here could keep the
    // animation alive through its own callback.
    floatAnimation->Play(-1, [weak] {
        if (const auto animation = weak.lock()) animation->Reverse();
    });
}

void HubNodeAimFeedback::OnDestroy() {
    if (floatAnimation) floatAnimation->Abort();
}

// Either canvas may be null and its half is then skipped. The incoming object is activated before
// Show, while the outgoing one stays active until Hide reports back.
void HubNodeAimFeedback::Swap(UI::CanvasAnimator* from, UI::CanvasAnimator* to) {
    if (to != nullptr) to->GetTrellin()->SetActive(true);
    if (from != nullptr) {
        // The callback can run after the canvas is gone, so it holds a Ref and checks it again
        // instead of keeping the raw pointer.
        const Smeltry::Ref<UI::CanvasAnimator> faded(from);
        from->Hide([faded] {
            if (UI::CanvasAnimator* canvas = faded.Get()) canvas->GetTrellin()->SetActive(false);
        });
    }
    if (to != nullptr) to->Show();
}

void HubNodeAimFeedback::BeginFocus() {
    Swap(navPromptCanvas.Get(), hubFocusCanvas.Get());
}

void HubNodeAimFeedback::EndFocus() {
    Swap(hubFocusCanvas.Get(), navPromptCanvas.Get());
}

}  // namespace Grimhollow::Hub
