/*
 * Runs a talk in which an animation clip and a timed list of lines proceed side by side. Awake
 * puts the character into its starting clip, Exec blends into the main clip and requests each line
 * after its delay, and the clip's end event starts the end clip and sets isComplete. Exec returns
 * once the last line has been requested and isComplete is set, or when the component is gone.
 */
#include "hub/npc/play_on_boarding_dialogue_action.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/animation/playback_state.h"
#include "engine/async/waits.h"
#include "engine/reflect/type_registry.h"
#include "hub/npc/hub_npc_dialogue.h"

namespace Grimhollow::Hub {

void PlayOnBoardingDialogueAction::DialogueInfo::Describe(Smeltry::TypeBuilder<DialogueInfo>& t) {
    t.Field("line", &DialogueInfo::line);
    t.Field("playbackDelay", &DialogueInfo::playbackDelay);
    t.Field("dialogueLineTarget", &DialogueInfo::dialogueLineTarget);
}

// Settings only: isComplete and the subscriptions are run-time state and are left out.
void PlayOnBoardingDialogueAction::Describe(Smeltry::TypeBuilder<PlayOnBoardingDialogueAction>& t) {
    t.Field("torvelComponent", &PlayOnBoardingDialogueAction::torvelComponent);
    t.Field("onBoardingStartingAnimation", &PlayOnBoardingDialogueAction::onBoardingStartingAnimation);
    t.Field("onBoardingAnimation", &PlayOnBoardingDialogueAction::onBoardingAnimation);
    t.Field("onBoardingEndAnimation", &PlayOnBoardingDialogueAction::onBoardingEndAnimation);
    t.Field("dialogues", &PlayOnBoardingDialogueAction::dialogues);
    t.Field("fadeInTransitionDuration", &PlayOnBoardingDialogueAction::fadeInTransitionDuration);
    t.Field("fadeOutTransitionDuration", &PlayOnBoardingDialogueAction::fadeOutTransitionDuration);
}

void PlayOnBoardingDialogueAction::Awake() {
    // The zero fade makes the starting pose take hold at once instead of blending in.
    if (Smeltry::AnimationPlayer* player = torvelComponent.Get())
        player->Play(onBoardingStartingAnimation.Get(), 0.0f);
}

Smeltry::Task<> PlayOnBoardingDialogueAction::Exec(Tarsk::Utils::AsyncActions::ActionContext) {
    // A finished talk is not repeated; a later Exec returns without touching the animation.
    if (isComplete) co_return;
    Smeltry::AnimationPlayer* player = torvelComponent.Get();
    Smeltry::PlaybackState* state =
        player != nullptr ? player->Play(onBoardingAnimation.Get(), fadeInTransitionDuration) : nullptr;
    if (state == nullptr) {
        // Nothing to act out: the lines alone make the talk.
        isComplete = true;
    } else {
        // Begins the clip at its start, whatever position the returned state was holding.
        state->SetNormalizedTime(0.0f);
        animationEndSubscriptions.Add(
            state->OnEnd.Subscribe(this, &PlayOnBoardingDialogueAction::HandleOnBoardingAnimationEnded));
    }
    const Smeltry::Ref<PlayOnBoardingDialogueAction> self(this);
    for (std::size_t i = 0; i < dialogues.size(); ++i) {
        // The delay counts from the previous request, not from the end of that line: two lines at
        // the default 3.0 are requested at about 3 and 6.
        co_await Smeltry::Delay(dialogues[i].PlaybackDelay());
        // The component may be destroyed during the delay, so this test comes before any member is
        // read again.
        if (self.Get() == nullptr) co_return;
        if (HubNpcDialogue* speaker = dialogues[i].DialogueLineTarget())
            speaker->PlayDialogue(dialogues[i].Line().Value(), true);
    }
    // The null test has to come first, as isComplete can be read only while the component exists.
    // If the clip ended before the last line was requested, the wait is over at once.
    const auto complete = [self] { return self.Get() == nullptr || self->isComplete; };
    co_await Smeltry::WaitUntil(complete);
}

void PlayOnBoardingDialogueAction::HandleOnBoardingAnimationEnded() {
    // Dropped before the end clip starts, so that a further end event cannot start it again.
    animationEndSubscriptions.Clear();
    if (Smeltry::AnimationPlayer* player = torvelComponent.Get())
        player->Play(onBoardingEndAnimation.Get(), fadeOutTransitionDuration);
    isComplete = true;
}

}  // namespace Grimhollow::Hub
