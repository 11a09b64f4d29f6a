/*
 * Runs a press-and-hold button from pointer events. Init builds one sequence of start sound, bar
 * fill and completion, which OnPointerDown plays. Release and exit both go through Stop, which
 * aborts the sequence and empties the bar. The preventFill flag is read on a press and on state
 * changes, so it blocks both the fill and the highlight. Without Init there is no sequence, and a
 * press fills nothing.
 */
#include "foundation/widgets/hold_charge_button.h"

#include "core/config/wise_ids.h"
#include "engine/audio/audio_engine.h"
#include "engine/ui/image.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/custom_animation.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/function_call_animation.h"
#include "foundation/tween/sequenced_animation.h"

namespace Grimhollow::Utils {

namespace Events = WiseIds::EVENTS;

HoldChargeButton::HoldChargeButton() = default;
HoldChargeButton::~HoldChargeButton() = default;

void HoldChargeButton::Describe(Smeltry::TypeBuilder<HoldChargeButton>& t) {
    t.Field("fill", &HoldChargeButton::fill);
    t.Field("startChargeAudio", &HoldChargeButton::startChargeAudio);
    t.Field("completeChargeAudio", &HoldChargeButton::completeChargeAudio);
    t.Field("stopChargeAudio", &HoldChargeButton::stopChargeAudio);
}

void HoldChargeButton::Init(Smeltry::Image* fillImage) {
    fill = Smeltry::Ref<Smeltry::Image>(fillImage);
    // These assignments replace any ids the described fields were given earlier.
    startChargeAudio = Events::PLAY_SFX_UI_UPGRADE_LOOP;
    completeChargeAudio = Events::PLAY_SFX_UI_UPGRADE_COMPLETED;
    stopChargeAudio = Events::STOP_SFX_UI_UPGRADE_LOOP;

    using namespace VORN::Tween;
    // The sequence lives in this button and its steps die with it, so they may call back into it.
    fillAnimation = std::make_shared<SequencedAnimation>();
    fillAnimation->SetAnimationDriver(UnscaledAnimationDriver::Instance());
    fillAnimation->Add({
        std::make_shared<FunctionCallAnimation>([this] { PostOnSelf(startChargeAudio); }),
        std::make_shared<CustomAnimation<>>(
            [this](float v) {
                // One value drives bar and sound, so they can't drift apart. Cubic out rises fast
                // at first: halfway through FILL_TIME, v is 1 - 0.5^3 = 0.875.
                SetFillAmount(v);
                Smeltry::AudioEngine::SetRTPCValue(WiseIds::GAME_PARAMETERS::UPGRADE_BAR, v, GetTrellin());
            },
            0.0f, 1.0f, FILL_TIME, Easings::Ease::Cubic::Out),
        std::make_shared<FunctionCallAnimation>([this] {
            // Listeners run before the bar is emptied and the completion sound is posted, so the
            // button must still exist when they return.
            OnChargeCompleted.Invoke();
            SetFillAmount(0.0f);
            PostOnSelf(completeChargeAudio);
        }),
    });
}

void HoldChargeButton::CustomDestroy() {
    // The steps hold a plain pointer to this button, so the sequence has to stop while the button
    // is still there.
    if (fillAnimation) fillAnimation->Abort();
}

void HoldChargeButton::OnPointerDown(Smeltry::PointerEventData& eventData) {
    Button::OnPointerDown(eventData);
    // A disabled button stays silent; the refusal sound belongs to an enabled one that has
    // preventFill set.
    if (!IsInteractable()) return;
    if (preventFill) {
        PostOnSelf(Events::PLAY_SFX_UI_REJECT);
        return;
    }
    if (fillAnimation) fillAnimation->Play();
}

void HoldChargeButton::OnPointerUp(Smeltry::PointerEventData& eventData) {
    Button::OnPointerUp(eventData);
    Stop();
}

void HoldChargeButton::OnPointerEnter(Smeltry::PointerEventData& eventData) {
    Button::OnPointerEnter(eventData);
    // A refusing button is left as the base handling set it, with DoStateTransition turning a
    // requested highlight into Normal.
    if (IsInteractable() && !preventFill) DoStateTransition(Smeltry::SelectionState::Highlighted, false);
    OnPointerEntered.Invoke();
}

void HoldChargeButton::OnPointerExit(Smeltry::PointerEventData& eventData) {
    Button::OnPointerExit(eventData);
    if (IsInteractable() && !preventFill) DoStateTransition(Smeltry::SelectionState::Normal, false);
    Stop();
    // Sent after Stop, so listeners find the fill already aborted. Like the enter event, it's sent
    // for disabled and refusing buttons too.
    OnPointerExited.Invoke();
}

void HoldChargeButton::DoStateTransition(Smeltry::SelectionState state, bool instant) {
    if (preventFill && state == Smeltry::SelectionState::Highlighted) state = Smeltry::SelectionState::Normal;
    Button::DoStateTransition(state, instant);
}

// Runs whether or not a fill is under way, so the stop sound is also posted after a completed or
// refused press, and twice when the pointer leaves before the release.
void HoldChargeButton::Stop() {
    PostOnSelf(stopChargeAudio);
    if (fillAnimation) fillAnimation->Abort();
    // The bar's game parameter keeps its last value: the stop sound fades from where the bar was.
    SetFillAmount(0.0f);
}

void HoldChargeButton::SetFillAmount(float value) const {
    if (Smeltry::Image* image = fill.Get()) image->SetFillAmount(value);
}

void HoldChargeButton::PostOnSelf(std::uint32_t eventId) const {
    // Id 0 means no sound, which is what the fields hold until they are set.
    if (eventId != 0) Smeltry::AudioEngine::PostEvent(eventId, GetTrellin());
}

}  // namespace Grimhollow::Utils
