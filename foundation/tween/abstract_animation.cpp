#include "foundation/tween/abstract_animation.h"

#include <algorithm>

#include "engine/object/block_pool.h"
#include "engine/object/debug.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/utils/held_callback.h"

namespace VORN::Tween {

namespace {

// Room for a list of children from the start: a collection's first play, often in the middle of a
// fight, takes it from the block pool, where the lists of tweens gone went back.
constexpr std::size_t kChildrenRoom = 8;

}  // namespace

// One repeating play: what is left of it and its callbacks. A play started by anyone else drops it.
struct AbstractAnimation::RepeatPlay {
    int repeat = 0;
    Smeltry::Action onRepeat;
    Smeltry::Action onAllComplete;
    Smeltry::Action onAbort;
    // Set while the run it started is inside its Play call: a run that completes there asks for the
    // next one instead of starting it, so instant tweens loop instead of recursing.
    bool insidePlay = false;
    bool restartRequested = false;
    bool waitingForTick = false;
    bool ownerDestroyed = false;
};

// The life token comes from the block pool too: tweens built for one play (a delegate's, a dropped
// loot's feedback) take the blocks of tweens gone.
AbstractAnimation::AbstractAnimation() : lifeToken(Smeltry::MakePooled<const int>(0)) {}

AbstractAnimation::~AbstractAnimation() {
    if (destroyedFlag != nullptr) *destroyedFlag = true;
    for (AbstractAnimation* child : playedChildren) {
        if (child->playedBy != this) continue;
        child->playedBy = nullptr;
        child->DropCallbacks();
    }
    // A parent still holding this tween's play lets go of it.
    if (playedBy != nullptr) std::erase(playedBy->playedChildren, this);
    if (repeatPlay) repeatPlay->ownerDestroyed = true;
    CancelDeferredRepeat();
}

void AbstractAnimation::Play() {
    Play(Smeltry::Action{}, Smeltry::Action{});
}

void AbstractAnimation::Play(Smeltry::Action onComplete, Smeltry::Action onAbort) {
    if (!IsValid()) {
        Smeltry::Debug::LogError("Cannot play animation: Invalid!");
        return;
    }
    BasePlay(std::move(onComplete), std::move(onAbort));
}

void AbstractAnimation::BasePlay(Smeltry::Action onComplete, Smeltry::Action onAbort) {
    const bool repeatRun = startingRepeatRun;
    startingRepeatRun = false;
    if (!repeatRun) {
        // A plain play ends any repeating one, so the tween cannot go on looping under callbacks
        // that know nothing of it.
        if (repeatPlay) repeatPlay->waitingForTick = false;
        repeatPlay.reset();
        isLooping = false;
    }
    ++playCount;
    // A play of anyone else's replaces the callbacks a parent gave.
    if (playedBy != nullptr && !playingForParent) {
        std::erase(playedBy->playedChildren, this);
        playedBy = nullptr;
    }
    onCompleteCallback = std::move(onComplete);
    onAbortCallback = std::move(onAbort);
    isPaused = false;
    isPlaying = true;
}

void AbstractAnimation::PlayChild(AbstractAnimation& child, Smeltry::Action onComplete,
                                  Smeltry::Action onAbort) {
    ReleaseChild(child);
    // A child shared with another parent leaves that one's list as this one plays it.
    if (child.playedBy != nullptr) std::erase(child.playedBy->playedChildren, &child);
    // Noted before the play: an instant child may complete, and its parent destroy it, inside it.
    child.playedBy = this;
    if (playedChildren.capacity() == 0) playedChildren.reserve(kChildrenRoom);
    if (std::find(playedChildren.begin(), playedChildren.end(), &child) == playedChildren.end())
        playedChildren.push_back(&child);
    child.playingForParent = true;
    const auto childAlive = child.LifeToken();
    try {
        child.Play(std::move(onComplete), std::move(onAbort));
    } catch (...) {
        if (!childAlive.expired()) child.playingForParent = false;
        throw;
    }
    if (!childAlive.expired()) child.playingForParent = false;
}

void AbstractAnimation::ReleaseChild(AbstractAnimation& child) const {
    if (child.playedBy != this) return;
    child.playedBy = nullptr;
    std::erase(playedChildren, &child);
    child.DropCallbacks();
}

void AbstractAnimation::DropCallbacks() {
    // As a new play would: a callback running now is not put back after its call.
    ++playCount;
    onCompleteCallback = nullptr;
    onAbortCallback = nullptr;
}

void AbstractAnimation::ClearPlayState() {
    isPlaying = false;
    isLooping = false;
    isPaused = false;
}

void AbstractAnimation::InvokeComplete() const {
    Invoke(onCompleteCallback);
}

void AbstractAnimation::InvokeAbort() const {
    Invoke(onAbortCallback);
}

void AbstractAnimation::Invoke(Smeltry::Action& slot) const {
    if (slot) Utils::CallHeldCallback(slot, destroyedFlag, playCount);
}

void AbstractAnimation::BaseAbort() {
    ClearPlayState();
    InvokeAbort();
}

void AbstractAnimation::BaseFastForward() {
    ClearPlayState();
    InvokeComplete();
}

void AbstractAnimation::Abort() {
    BaseAbort();
}

void AbstractAnimation::FastForward() {
    BaseFastForward();
}

void AbstractAnimation::Pause() {
    if (!isPlaying) Smeltry::Debug::LogWarning("You paused an animation which isn't playing!");
    isPaused = true;
}

void AbstractAnimation::Resume() {
    if (!isPlaying) Smeltry::Debug::LogWarning("You resumed an animation which isn't playing!");
    isPaused = false;
}

void AbstractAnimation::NotifyAnimationComplete() {
    isPlaying = isLooping;
    InvokeComplete();
}

std::shared_ptr<IAnimationDriver> AbstractAnimation::RepeatDriver() {
    return UnscaledAnimationDriver::Instance();
}

void AbstractAnimation::Play(int repeat, Smeltry::Action onRepeat, Smeltry::Action onAllComplete,
                             Smeltry::Action onAbort) {
    auto state = Smeltry::MakePooled<RepeatPlay>();
    state->repeat = repeat;
    state->onRepeat = std::move(onRepeat);
    state->onAllComplete = std::move(onAllComplete);
    state->onAbort = std::move(onAbort);
    if (repeatPlay) repeatPlay->waitingForTick = false;
    repeatPlay = state;
    StartRepeatRun(state);
}

void AbstractAnimation::StartRepeatRun(const std::shared_ptr<RepeatPlay>& state) {
    for (;;) {
        if (!IsValid()) {
            Smeltry::Debug::LogError("Cannot play animation: Invalid!");
            return;
        }
        isLooping = state->repeat == -1 || state->repeat > 0;
        if (!isLooping) {
            repeatPlay.reset();
            Play(state->onAllComplete, state->onAbort);
            return;
        }
        state->insidePlay = true;
        startingRepeatRun = true;
        // The run's callbacks name the play by address rather than holding it, so they fit in the
        // callback's own storage and a loop allocates nothing: the play held in `repeatPlay` is the
        // only one whose runs are still called back.
        RepeatPlay* const play = state.get();
        Play([this, play] { OnRepeatRunComplete(play); }, [this, play] { OnRepeatRunAbort(play); });
        if (state->ownerDestroyed) return;
        startingRepeatRun = false;
        state->insidePlay = false;
        if (!state->restartRequested) return;
        state->restartRequested = false;
        if (state->repeat == -1) {
            // An endless loop of a tween that ends as soon as it starts would never return: it runs
            // one period per tick of its clock instead.
            state->waitingForTick = true;
            if (!deferredRepeatDriver) {
                deferredRepeatDriver = RepeatDriver();
                deferredRepeatDriver->Add(
                    UpdateFunction::Of<AbstractAnimation, &AbstractAnimation::DeferredRepeatTick>(this));
            }
            return;
        }
        --state->repeat;
    }
}

void AbstractAnimation::OnRepeatRunComplete(const RepeatPlay* play) {
    // Held here: the repeat callback may start another play or destroy this tween.
    const std::shared_ptr<RepeatPlay> state = repeatPlay;
    if (state.get() != play) return;
    if (state->onRepeat) state->onRepeat();
    if (state->ownerDestroyed || repeatPlay != state) return;
    if (!isLooping) {
        repeatPlay.reset();
        if (state->onAllComplete) state->onAllComplete();
        return;
    }
    if (state->insidePlay) {
        state->restartRequested = true;
        return;
    }
    if (state->repeat != -1) --state->repeat;
    StartRepeatRun(state);
}

void AbstractAnimation::OnRepeatRunAbort(const RepeatPlay* play) {
    const std::shared_ptr<RepeatPlay> state = repeatPlay;
    // Held here too: a replay from the abort callback drops the play, never its callbacks.
    if (state.get() == play && state->onAbort) state->onAbort();
}

void AbstractAnimation::DeferredRepeatTick(float /*deltaTime*/) {
    CancelDeferredRepeat();
    const std::shared_ptr<RepeatPlay> state = repeatPlay;
    if (!state || !state->waitingForTick) return;
    state->waitingForTick = false;
    if (!isPlaying || !isLooping) return;
    StartRepeatRun(state);
}

void AbstractAnimation::CancelDeferredRepeat() {
    if (!deferredRepeatDriver) return;
    const auto driver = std::move(deferredRepeatDriver);
    deferredRepeatDriver.reset();
    driver->Remove(UpdateFunction::Of<AbstractAnimation, &AbstractAnimation::DeferredRepeatTick>(this));
}

}  // namespace VORN::Tween
