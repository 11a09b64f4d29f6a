#pragma once

#include <vector>

#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class AnimationClip;
class AnimationPlayer;
class PlaybackState;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Dialogue {
struct DialogueLine;
}

namespace Grimhollow::Hub {

class HubNpcDialogue;

// A hub character's talking body: lip sync on its own layer for every line, a gesture while it
// talks (never two at once), and back to a calm idle when the line or the gesture is over.
class HubNpcChatAnimator : public Smeltry::Cogwork {
    SMELTRY_TYPE(HubNpcChatAnimator, Smeltry::Cogwork)

  public:
    static constexpr float LIP_SYNC_TRANSITION_DURATION = 0.25f;
    static constexpr int kLipSyncLayer = 1;
    static constexpr float kIdleFadeDuration = 1.0f;

    static void Describe(Smeltry::TypeBuilder<HubNpcChatAnimator>& t);

    Smeltry::Ref<HubNpcDialogue> npcDialogue;
    Smeltry::Ref<Smeltry::AnimationPlayer> torvelComponent;
    Smeltry::Ref<Smeltry::AnimationClip> initialAnimation;
    std::vector<Smeltry::Ref<Smeltry::AnimationClip>> chatAnimations;
    Smeltry::Ref<Smeltry::AnimationClip> chatIdleAnimation;
    Smeltry::Ref<Smeltry::AnimationClip> transitionAnimation;

  protected:
    void Awake() override;

  private:
    void HandleStartDialogue(const Dialogue::DialogueLine& line);
    void HandleStopDialogue();
    // Plays `clip` from its start with the lip-sync fade and follows its end.
    void PlayGesture(Smeltry::AnimationClip* clip);

    Smeltry::Ref<Smeltry::PlaybackState> torvelState;
    Smeltry::Subscriptions dialogueSubscriptions;
    // The end of the gesture playing, whose end brings back the idle.
    Smeltry::Subscriptions gestureEndSubscriptions;
};

}  // namespace Grimhollow::Hub
