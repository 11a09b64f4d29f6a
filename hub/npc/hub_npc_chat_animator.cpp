/*
 * Turns a character's dialogue events into animation. Awake subscribes to start and stop and sets
 * the pose held before the first line. A start plays the line's lip sync on its own layer and,
 * unless a gesture is still running, a gesture on the player. The end of the gesture and the end
 * of the line share one handler, which fades to the idle. torvelState remembers the last gesture
 * and so decides what the next line plays.
 */
#include "hub/npc/hub_npc_chat_animator.h"

#include "core/config/dialogue_line.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/animation/playback_layer.h"
#include "engine/animation/playback_state.h"
#include "engine/math/random.h"
#include "engine/reflect/type_registry.h"
#include "hub/npc/hub_npc_dialogue.h"

namespace Grimhollow::Hub {

void HubNpcChatAnimator::Describe(Smeltry::TypeBuilder<HubNpcChatAnimator>& t) {
    t.Field("npcDialogue", &HubNpcChatAnimator::npcDialogue);
    t.Field("torvelComponent", &HubNpcChatAnimator::torvelComponent);
    t.Field("initialAnimation", &HubNpcChatAnimator::initialAnimation);
    t.Field("chatAnimations", &HubNpcChatAnimator::chatAnimations);
    t.Field("chatIdleAnimation", &HubNpcChatAnimator::chatIdleAnimation);
    t.Field("transitionAnimation", &HubNpcChatAnimator::transitionAnimation);
}

void HubNpcChatAnimator::Awake() {
    if (HubNpcDialogue* dialogue = npcDialogue.Get()) {
        dialogueSubscriptions.Add(
            dialogue->OnStartDialogue.Subscribe(this, &HubNpcChatAnimator::HandleStartDialogue));
        dialogueSubscriptions.Add(
            dialogue->OnStopDialogue.Subscribe(this, &HubNpcChatAnimator::HandleStopDialogue));
    }
    if (Smeltry::AnimationPlayer* player = torvelComponent.Get()) player->Play(initialAnimation.Get(), 0.0f);
}

void HubNpcChatAnimator::HandleStartDialogue(const Dialogue::DialogueLine& line) {
    Smeltry::AnimationPlayer* player = torvelComponent.Get();
    if (player == nullptr) return;
    if (auto* lipSync = dynamic_cast<Smeltry::AnimationClip*>(line.LipSyncAnimationClip().Get())) {
        if (Smeltry::PlaybackLayer* layer = player->Layer(kLipSyncLayer)) {
            if (Smeltry::PlaybackState* state = layer->Play(lipSync, 0.0f)) state->SetNormalizedTime(0.0f);
        }
    }
    // A gesture's end does not reset torvelState, so it is null until the first gesture: that line
    // gets the transition, and later ones a random chat clip.
    Smeltry::PlaybackState* current = torvelState.Get();
    if (current == nullptr) {
        PlayGesture(transitionAnimation.Get());
        return;
    }
    if (current->IsPlaying() || chatAnimations.empty()) return;
    // The last gesture's end is dropped first, or it could bring the idle in over the new clip.
    gestureEndSubscriptions.Clear();
    // The pick is used as an index, so it relies on Range leaving out its upper bound: two clips
    // give 0 or 1.
    const int pick = Smeltry::Random::Range(0, static_cast<int>(chatAnimations.size()));
    PlayGesture(chatAnimations[static_cast<std::size_t>(pick)].Get());
}

void HubNpcChatAnimator::PlayGesture(Smeltry::AnimationClip* clip) {
    Smeltry::AnimationPlayer* player = torvelComponent.Get();
    if (player == nullptr || clip == nullptr) return;
    Smeltry::PlaybackState* state = player->Play(clip, LIP_SYNC_TRANSITION_DURATION);
    if (state == nullptr) return;
    state->SetNormalizedTime(0.0f);
    torvelState = state;
    gestureEndSubscriptions.Add(state->OnEnd.Subscribe(this, &HubNpcChatAnimator::HandleStopDialogue));
}

void HubNpcChatAnimator::HandleStopDialogue() {
    // When the line stops first, this keeps the gesture's own end from starting the idle a second
    // time.
    gestureEndSubscriptions.Clear();
    if (Smeltry::AnimationPlayer* player = torvelComponent.Get())
        player->Play(chatIdleAnimation.Get(), kIdleFadeDuration);
}

}  // namespace Grimhollow::Hub
