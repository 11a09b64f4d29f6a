#pragma once

#include <vector>

#include "core/config/vellum_dropdowns.h"
#include "engine/async/task.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Smeltry {
class AnimationClip;
class AnimationPlayer;
class PlaybackState;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Hub {

class HubNpcDialogue;

// The onboarding talk: the onboarding character acts it out once while its lines are forced in,
// each after its own delay; the node moves on when the acting is over.
class PlayOnBoardingDialogueAction : public Smeltry::Cogwork,
                                     public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(PlayOnBoardingDialogueAction, Smeltry::Cogwork)

  public:
    // One line of the talk: who says it and how long after the previous request.
    struct DialogueInfo {
        SMELTRY_TYPE(DialogueInfo, void)

      public:
        virtual ~DialogueInfo() = default;
        static void Describe(Smeltry::TypeBuilder<DialogueInfo>& t);

        const Utils::VellumDropdowns::DialogueLineDropDown& Line() const { return line; }
        float PlaybackDelay() const { return playbackDelay; }
        HubNpcDialogue* DialogueLineTarget() const { return dialogueLineTarget.Get(); }

        Utils::VellumDropdowns::DialogueLineDropDown line;
        float playbackDelay = 3.0f;
        Smeltry::Ref<HubNpcDialogue> dialogueLineTarget;
    };

    static void Describe(Smeltry::TypeBuilder<PlayOnBoardingDialogueAction>& t);
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;

    bool IsComplete() const { return isComplete; }

    Smeltry::Ref<Smeltry::AnimationPlayer> torvelComponent;
    Smeltry::Ref<Smeltry::AnimationClip> onBoardingStartingAnimation;
    Smeltry::Ref<Smeltry::AnimationClip> onBoardingAnimation;
    Smeltry::Ref<Smeltry::AnimationClip> onBoardingEndAnimation;
    std::vector<DialogueInfo> dialogues;
    float fadeInTransitionDuration = 0.25f;
    float fadeOutTransitionDuration = 0.25f;

  protected:
    void Awake() override;

  private:
    void HandleOnBoardingAnimationEnded();

    Smeltry::Subscriptions animationEndSubscriptions;
    bool isComplete = false;
};

}  // namespace Grimhollow::Hub
