#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "foundation/update/timer.h"
#include "foundation/utils/ranged_value.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Cutscene {

// On an idle or chat state of a character's animator: after a random wait on real time, moves on to
// one of the listed states, so the character wanders between them.
class NpcAnimationCallback final : public Smeltry::StateMachineBehaviour {
    SMELTRY_TYPE(NpcAnimationCallback, Smeltry::StateMachineBehaviour)

  public:
    static void Describe(Smeltry::TypeBuilder<NpcAnimationCallback>& t);
    void OnStateEnter(Smeltry::Animator& animator, const Smeltry::AnimatorStateInfo& state,
                      int layer) override;

    Tarsk::Utils::RangedValue randomTransitionTimer;
    float transitionDuration = 0.2f;
    std::vector<std::string> destinationStates;

  private:
    // One wait per animator playing the state.
    struct Wait {
        Smeltry::Ref<Smeltry::Animator> animator;
        std::unique_ptr<VORN::Utils::Timer> timer;
    };
    std::vector<Wait> timers;
};

}  // namespace Grimhollow::Cutscene
