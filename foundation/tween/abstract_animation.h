#pragma once

#include <memory>
#include <vector>

#include "engine/event/event.h"
#include "engine/object/block_pool.h"
#include "foundation/tween/i_animation_driver.h"

namespace VORN::Tween {

// Base of every tween: play with completion and abort callbacks, abort, fast-forward, pause and
// resume. Tweens are plain objects owned by whoever builds them; the callbacks of a play are the
// only way the tween reports back.
class AbstractAnimation {
  public:
    AbstractAnimation();
    virtual ~AbstractAnimation();
    AbstractAnimation(const AbstractAnimation&) = delete;
    AbstractAnimation& operator=(const AbstractAnimation&) = delete;

    bool IsPlaying() const { return isPlaying; }
    bool IsLooping() const { return isLooping; }
    bool IsPaused() const { return isPaused; }
    virtual bool IsValid() const = 0;

    void Play();
    // Replaces the callbacks of any earlier play; those are never called.
    virtual void Play(Smeltry::Action onComplete, Smeltry::Action onAbort = {});
    // Runs the tween repeat + 1 times (repeat -1: until aborted or fast-forwarded), calling onRepeat
    // after every run but the last and onAllComplete after the last.
    void Play(int repeat, Smeltry::Action onRepeat = {}, Smeltry::Action onAllComplete = {},
              Smeltry::Action onAbort = {});
    virtual void Abort();
    virtual void FastForward();
    virtual void Pause();
    virtual void Resume();

  protected:
    // The steps of a play that every kind of tween shares, for overrides to build on.
    void BasePlay(Smeltry::Action onComplete, Smeltry::Action onAbort);
    void BaseAbort();
    void BaseFastForward();
    // Ends the current run: a looping tween stays playing for its next run.
    void NotifyAnimationComplete();
    void ClearPlayState();
    // A fast-forward ends a loop before the completion it causes runs, so that completion is the last.
    void ClearLooping() { isLooping = false; }
    void InvokeComplete() const;
    void InvokeAbort() const;

    // The clock that carries an endless repeat of a tween that completes the moment it is played.
    virtual std::shared_ptr<IAnimationDriver> RepeatDriver();

    // Expires when this tween is destroyed: a tween whose own calls may destroy it checks it
    // before it goes on.
    std::weak_ptr<const int> LifeToken() const { return lifeToken; }

    // Plays `child` with callbacks that call back into this tween (a collection's child, a
    // delegate's inner tween). They hold no more than this tween's address, so they fit in the
    // callback's own storage and a replay allocates nothing; in exchange, the child forgets them
    // once this tween is destroyed or lets it go (ReleaseChild), so a child that outlives its
    // parent never calls into freed memory.
    void PlayChild(AbstractAnimation& child, Smeltry::Action onComplete, Smeltry::Action onAbort);
    // The child forgets the callbacks this tween gave it, also from inside one of them.
    void ReleaseChild(AbstractAnimation& child) const;

  private:
    struct RepeatPlay;
    void StartRepeatRun(const std::shared_ptr<RepeatPlay>& state);
    void OnRepeatRunComplete(const RepeatPlay* play);
    void OnRepeatRunAbort(const RepeatPlay* play);
    void DeferredRepeatTick(float deltaTime);
    void CancelDeferredRepeat();

    bool isPlaying = false;
    bool isLooping = false;
    bool isPaused = false;
    // Runs a callback held in `slot` so that it may replay, abort or destroy this tween: moved out
    // for the call and back after it, unless a new play replaced it. Playing with a small callback
    // so allocates nothing.
    void Invoke(Smeltry::Action& slot) const;

    mutable Smeltry::Action onCompleteCallback;
    mutable Smeltry::Action onAbortCallback;
    unsigned playCount = 0;                 // tells a callback that replayed from one that did not
    mutable bool* destroyedFlag = nullptr;  // set while a callback runs

    void DropCallbacks();

    // The parent whose callbacks the current play holds (set while PlayChild plays it), and the
    // children that hold this tween's.
    const AbstractAnimation* playedBy = nullptr;
    bool playingForParent = false;
    mutable std::vector<AbstractAnimation*, Smeltry::PoolAllocator<AbstractAnimation*>> playedChildren;

    std::shared_ptr<RepeatPlay> repeatPlay;
    bool startingRepeatRun = false;
    std::shared_ptr<IAnimationDriver> deferredRepeatDriver;
    std::shared_ptr<const int> lifeToken;
};

}  // namespace VORN::Tween
