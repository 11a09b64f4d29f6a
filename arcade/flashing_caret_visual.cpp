/*
 * Blinks a graphic by looping a four-step sequence of hide, wait, show, wait. Awake builds it,
 * Start plays it without end and OnDestroy aborts it.
 */
#include "arcade/flashing_caret_visual.h"

#include "engine/ui/graphic.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/sequenced_animation.h"

namespace Grimhollow::Arcade {

FlashingCaretVisual::FlashingCaretVisual() = default;
FlashingCaretVisual::~FlashingCaretVisual() = default;

void FlashingCaretVisual::Describe(Smeltry::TypeBuilder<FlashingCaretVisual>& t) {
    t.Field("caretGraphic", &FlashingCaretVisual::caretGraphic);
}

void FlashingCaretVisual::Awake() {
    namespace C = VORN::Tween::AnimationCollectionExtensions;
    flashingAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    flashingAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    // The graphic is looked up while the steps are built, so it must be assigned before Awake.
    C::Enable(*flashingAnimation, caretGraphic.Get(), false);
    C::Wait(*flashingAnimation, WAIT_INTERVAL);
    C::Enable(*flashingAnimation, caretGraphic.Get(), true);
    // Without this second wait the loop would go straight from showing the caret to hiding it
    // again.
    C::Wait(*flashingAnimation, WAIT_INTERVAL);
}

void FlashingCaretVisual::Start() {
    flashingAnimation->Play(-1);
}

void FlashingCaretVisual::OnDestroy() {
    if (flashingAnimation) flashingAnimation->Abort();
}

}  // namespace Grimhollow::Arcade
