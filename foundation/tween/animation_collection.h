#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/object/block_pool.h"
#include "foundation/tween/abstract_animation.h"
#include "foundation/tween/i_animation_playback_control.h"

namespace VORN::Tween {

// A tween made of child tweens; the subclass decides when each child starts. Children are shared
// with whoever else keeps them. A child found invalid when its turn comes (its target destroyed)
// is logged and dropped for good.
class AnimationCollection : public AbstractAnimation, public IAnimationPlaybackControl {
  public:
    // Appends each animation in order; children with timing take the collection's driver.
    AnimationCollection& Add(std::initializer_list<std::shared_ptr<AbstractAnimation>> animations);
    AnimationCollection& Add(std::shared_ptr<AbstractAnimation> animation);

    bool IsValid() const override { return !animations.empty(); }
    using AbstractAnimation::Play;
    void Play(Smeltry::Action onComplete, Smeltry::Action onAbort = {}) override;
    // The collection's own abort callback runs before any child is aborted.
    void Abort() override;
    void FastForward() override;
    void Pause() override;
    void Resume() override;

    void SetAnimationDriver(std::shared_ptr<IAnimationDriver> driver) override;
    // Every child gets the full duration.
    void ScaleTime(float duration) override;
    void ChangeSpeed(float multiplier) override;
    virtual std::shared_ptr<IAnimationDriver> AnimationDriver();

    // Room from the block pool: a collection built in a frame of play (a dropped loot's feedback)
    // takes the room of one gone.
    using Children = std::vector<std::shared_ptr<AbstractAnimation>,
                                 Smeltry::PoolAllocator<std::shared_ptr<AbstractAnimation>>>;
    const Children& Animations() const { return animations; }
    int NumberOfAnimationsCompleted() const { return numberOfAnimationsCompleted; }

  protected:
    AnimationCollection() = default;
    // Starts whatever is due.
    virtual void PlayQueuedAnimations() = 0;
    // Fast-forwards the children from the first one not yet completed; true when any was left.
    virtual bool FastForwardChildren();
    // Drops a child, wherever it now is in the list; false when it is no longer there.
    bool RemoveAnimation(const AbstractAnimation* animation);
    std::shared_ptr<IAnimationDriver> RepeatDriver() override { return AnimationDriver(); }

    Children animations;
    int numberOfAnimationsCompleted = 0;

  private:
    std::shared_ptr<IAnimationDriver> animationDriver;
};

}  // namespace VORN::Tween
