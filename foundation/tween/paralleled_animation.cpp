/*
 * Starts every valid child in one pass and finishes when the number of completed children reaches
 * the length of the list. Invalid children are dropped, which lowers that target, so completion is
 * checked after a removal as well as after a child finishes. Child callbacks can abort, shorten or
 * destroy the parallel, so the loops test a life token before touching members again.
 */
#include "foundation/tween/paralleled_animation.h"

#include "engine/object/debug.h"

namespace VORN::Tween {

namespace {
constexpr const char* kRemovedInvalid = "Removed an invalid animation from the Paralleled Queue!";
}

void ParalleledAnimation::PlayQueuedAnimations() {
    const auto alive = LifeToken();
    // Cleared on each play, or a replay could never report completion.
    completionNotified = false;
    // Counting down lets the current entry be erased without shifting those still to be visited.
    // It also means children start from last to first.
    for (std::size_t i = animations.size(); i-- > 0;) {
        if (alive.expired() || !IsPlaying()) return;
        // A callback may have shortened the list; indices past its new end are skipped.
        if (i >= animations.size()) continue;
        // This copy keeps the child alive even if it is removed from the list while it is being
        // played.
        const std::shared_ptr<AbstractAnimation> child = animations[i];
        if (!child->IsValid()) {
            Smeltry::Debug::LogError(kRemovedInvalid);
            animations.erase(animations.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // The callback captures a raw pointer, as a shared one stored in the child would make the
        // child own itself.
        AbstractAnimation* const childAddress = child.get();
        PlayChild(
            *child, [this] { OnChildCompleted(); },
            [this, childAddress] {
                // Only an abort caused by the child becoming invalid removes it; a valid child
                // that aborts stays in the list.
                if (!IsPlaying() || childAddress->IsValid()) return;
                if (!RemoveAnimation(childAddress)) return;
                Smeltry::Debug::LogError(kRemovedInvalid);
                // The dropped child may have been the last one the parallel was waiting for.
                CheckCompletion();
            });
    }
    if (alive.expired() || !IsPlaying()) return;
    // Catches a count that was reached by shrinking the list. If an instant child finishes first,
    // the count is 1 of 2; dropping an invalid second child makes it 1 of 1, with no further child
    // to report it.
    CheckCompletion();
}

void ParalleledAnimation::OnChildCompleted() {
    ++numberOfAnimationsCompleted;
    if (numberOfAnimationsCompleted == static_cast<int>(animations.size())) Complete();
}

void ParalleledAnimation::Complete() {
    // Instant children and dropped ones can both reach the count within one play: complete once.
    if (completionNotified) return;
    // Set before notifying, because a completion callback may replay the parallel, clearing the
    // flag, or destroy it.
    completionNotified = true;
    NotifyAnimationComplete();
}

void ParalleledAnimation::CheckCompletion() {
    // Tested before the count, since 0 >= 0 would otherwise report an empty parallel as complete
    // instead of aborting it.
    if (animations.empty()) {
        Smeltry::Debug::LogError("Aborting Parallelled Animation -- all animations are invalid!");
        Abort();
        return;
    }
    if (numberOfAnimationsCompleted >= static_cast<int>(animations.size())) Complete();
}

bool ParalleledAnimation::FastForwardChildren() {
    if (!IsPlaying()) return AnimationCollection::FastForwardChildren();
    const auto alive = LifeToken();
    bool forwarded = false;
    // Forwarding the last running child can complete and destroy the parallel, so the token is
    // checked before the list is read.
    for (std::size_t i = 0; !alive.expired() && i < animations.size(); ++i) {
        const std::shared_ptr<AbstractAnimation> child = animations[i];
        if (!child->IsPlaying()) continue;
        child->FastForward();
        forwarded = true;
    }
    return forwarded;
}

}  // namespace VORN::Tween
