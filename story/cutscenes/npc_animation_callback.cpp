/*
 * Keeps characters moving between animation states by starting a timer whenever a state is entered
 * and cross-fading to a random listed state when it fires. One behaviour object can serve several
 * animators, so it keeps a separate timer for each.
 */
#include "story/cutscenes/npc_animation_callback.h"

#include <algorithm>

#include "engine/math/random.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Cutscene {

void NpcAnimationCallback::Describe(Smeltry::TypeBuilder<NpcAnimationCallback>& t) {
    t.Field("randomTransitionTimer", &NpcAnimationCallback::randomTransitionTimer);
    t.Field("transitionDuration", &NpcAnimationCallback::transitionDuration);
    t.Field("destinationStates", &NpcAnimationCallback::destinationStates);
}

void NpcAnimationCallback::OnStateEnter(Smeltry::Animator& animator, const Smeltry::AnimatorStateInfo&, int) {
    // Waits of animators that are gone are let go.
    std::erase_if(timers, [](const Wait& wait) { return wait.animator.Get() == nullptr; });
    // An animator entering the state again reuses its timer, so the list holds at most one entry
    // per animator.
    auto found = std::find_if(timers.begin(), timers.end(),
                              [&](const Wait& wait) { return wait.animator.Get() == &animator; });
    if (found == timers.end()) {
        timers.push_back(
            {Smeltry::Ref<Smeltry::Animator>(&animator), std::make_unique<VORN::Utils::Timer>(0.0f)});
        found = std::prev(timers.end());
    }
    // The callback gets its own reference, as entries of the vector move when others are added or
    // erased.
    const Smeltry::Ref<Smeltry::Animator> target = found->animator;
    found->timer->Start(
        Smeltry::Random::Range(randomTransitionTimer.From(), randomTransitionTimer.To()), [this, target] {
            Smeltry::Animator* playing = target.Get();
            if (playing == nullptr || destinationStates.empty()) return;
            // Relies on the integer Range leaving out its upper bound: three states give 0, 1 or
            // 2.
            const int index = Smeltry::Random::Range(0, static_cast<int>(destinationStates.size()));
            playing->CrossFadeInFixedTime(destinationStates[static_cast<std::size_t>(index)],
                                          transitionDuration);
        });
}

}  // namespace Grimhollow::Cutscene
