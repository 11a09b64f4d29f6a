/*
 * Plays one beat at a time on a character: it sets the animator's state, starts a walk if there is
 * a destination, then waits, posts the sound and waits out the rest. The walk runs on its own
 * tween, kept in moveAnimation so that a later walk or the character's destruction can abort it.
 */
#include "story/cutscenes/npc_cutscene_animator.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/sequenced_animation.h"

namespace Grimhollow::Cutscene {

namespace C = VORN::Tween::AnimationCollectionExtensions;

void NpcAnimation::Describe(Smeltry::TypeBuilder<NpcAnimation>& t) {
    t.Field("state", &NpcAnimation::state);
    t.Field("movementDestination", &NpcAnimation::movementDestination);
    t.Field("movementDuration", &NpcAnimation::movementDuration);
    t.Field("audioDelay", &NpcAnimation::audioDelay);
    t.Field("akEvent", &NpcAnimation::akEvent);
    t.Field("totalDuration", &NpcAnimation::totalDuration);
}

NpcCutsceneAnimator::NpcCutsceneAnimator() = default;
NpcCutsceneAnimator::~NpcCutsceneAnimator() = default;

void NpcCutsceneAnimator::Describe(Smeltry::TypeBuilder<NpcCutsceneAnimator>& t) {
    t.Field("animator", &NpcCutsceneAnimator::animator);
}

Smeltry::Task<> NpcCutsceneAnimator::PlayAnimation(NpcAnimation animation) {
    // The state is not reset when the beat ends; it holds until another beat sets it.
    if (Smeltry::Animator* states = animator.Get())
        states->SetInteger(kStateParameter, static_cast<int>(animation.state));
    if (const Smeltry::Transform* destination = animation.movementDestination.Get()) {
        // Two walks at once would both write this transform, so the earlier one ends first.
        if (moveAnimation != nullptr) moveAnimation->Abort();
        auto move = std::make_shared<VORN::Tween::SequencedAnimation>();
        move->SetAnimationDriver(VORN::Tween::ScaledAnimationDriver::Instance());
        C::MoveTo(*move, GetTransform(), destination->Position(), animation.movementDuration,
                  VORN::Tween::Easings::Ease::Linear::None);
        move->Play();
        moveAnimation = move;
    }
    const float audioWait = animation.audioDelay;
    // Keeps the second wait from going negative: a delay of 2 s with a total of 1 s gives waits of
    // 2 s and 0 s, while 0.5 s and 3 s give 0.5 s and 2.5 s.
    const float totalWait = std::max(animation.totalDuration, animation.audioDelay);
    const Smeltry::Ref<NpcCutsceneAnimator> self(this);
    co_await Smeltry::Delay(audioWait, Smeltry::Clock::Scaled);
    // The caller's flow may outlive the character.
    if (self.Get() != nullptr && animation.akEvent.Value() != 0) animation.akEvent.Post(GetTrellin());
    co_await Smeltry::Delay(totalWait - audioWait, Smeltry::Clock::Scaled);
}

void NpcCutsceneAnimator::OnDestroy() {
    if (moveAnimation != nullptr) moveAnimation->Abort();
}

}  // namespace Grimhollow::Cutscene
