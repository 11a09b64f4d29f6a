#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/event/event.h"
#include "foundation/tween/i_animation_driver.h"
#include "foundation/tween/update_list.h"

namespace VORN::Tween {

// Ticks its list once per frame from the per-frame hub's frame update, with the delta time of its
// clock. Drivers are plain objects, not scene components: the two built-in ones live for the whole
// process, and a tween keeps the driver it runs on alive through a shared pointer, so neither a
// scene change nor an engine restart can leave a tween registered with a driver that is gone.
class BaseAnimationDriver : public IAnimationDriver {
  public:
    ~BaseAnimationDriver() override;
    BaseAnimationDriver(const BaseAnimationDriver&) = delete;
    BaseAnimationDriver& operator=(const BaseAnimationDriver&) = delete;

    void Add(const UpdateFunction& updateFunction) override;
    void Remove(const UpdateFunction& updateFunction) override;

    // Ticks the list with this clock's delta time; the hub calls it every frame.
    void Tick();
    bool Contains(const UpdateFunction& updateFunction) const { return updateList.Contains(updateFunction); }
    std::size_t Count() const { return updateList.Count(); }
    void Reserve(std::size_t count) { updateList.Reserve(count); }

  protected:
    BaseAnimationDriver();
    virtual float DeltaTime() const = 0;

  private:
    UpdateList updateList;
    // Declared last so that it goes first: a driver destroyed during the hub's raise is off it at once.
    Smeltry::Subscription tickSubscription;
};

// Real time: unaffected by slow motion and pause. The default clock of every tween.
class UnscaledAnimationDriver final : public BaseAnimationDriver {
  public:
    static const std::shared_ptr<UnscaledAnimationDriver>& Instance();

  protected:
    float DeltaTime() const override;

  private:
    UnscaledAnimationDriver() = default;
};

// Game time: slowed by slow motion, standing still while the game's time scale is 0.
class ScaledAnimationDriver final : public BaseAnimationDriver {
  public:
    static const std::shared_ptr<ScaledAnimationDriver>& Instance();

  protected:
    float DeltaTime() const override;

  private:
    ScaledAnimationDriver() = default;
};

// A clock of the owner's choosing (the player's own time scale, for one): it asks `deltaTime` once
// per frame how far to advance.
class ClockAnimationDriver final : public BaseAnimationDriver {
  public:
    explicit ClockAnimationDriver(std::function<float()> deltaTime);

  protected:
    float DeltaTime() const override;

  private:
    std::function<float()> clock;
};

}  // namespace VORN::Tween
