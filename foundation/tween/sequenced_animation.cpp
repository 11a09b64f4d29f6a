/*
 * Runs a list of child animations in order, using the number completed as the index of the next
 * child. Each call starts at most one child and returns; that child's completion callback raises
 * the count and calls in again. Children whose target is gone are dropped with an error, and an
 * emptied list aborts the sequence.
 */
#include "foundation/tween/sequenced_animation.h"

#include "engine/object/debug.h"

namespace VORN::Tween {

void SequencedAnimation::PlayQueuedAnimations() {
    for (;;) {
        if (animations.empty()) {
            Smeltry::Debug::LogError("Aborting Sequenced Animation -- all animations are invalid!");
            Abort();
            return;
        }
        // The count is raised only by a child's completion, so an erased child leaves it alone.
        // With A done and B invalid, erasing B moves C to index 1, which the next pass reads.
        const std::size_t index = static_cast<std::size_t>(numberOfAnimationsCompleted);
        if (index > animations.size()) return;
        if (index == animations.size()) {
            NotifyAnimationComplete();
            return;
        }
        // A copy of the shared pointer keeps the child alive during PlayChild, even if a callback
        // that runs inside it removes the child from the list.
        const std::shared_ptr<AbstractAnimation> child = animations[index];
        if (!child->IsValid()) {
            Smeltry::Debug::LogError("Removed an invalid animation from the Sequenced Queue!");
            animations.erase(animations.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        // The abort callback captures the plain address, so it does not itself own the child.
        AbstractAnimation* const childAddress = child.get();
        PlayChild(
            *child,
            [this] {
                ++numberOfAnimationsCompleted;
                PlayQueuedAnimations();
            },
            [this, childAddress] {
                // An abort that arrives when the sequence is no longer playing must not start the
                // next child.
                if (!IsPlaying() || childAddress->IsValid()) return;
                // Aborted because its target went away: drop it and go on with the next child. Any
                // other abort (an outside call) leaves the sequence waiting.
                if (!RemoveAnimation(childAddress)) return;
                Smeltry::Debug::LogError("Removed an invalid animation from the Sequenced Queue!");
                PlayQueuedAnimations();
            });
        return;
    }
}

}  // namespace VORN::Tween
