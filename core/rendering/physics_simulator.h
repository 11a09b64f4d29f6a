#pragma once

#include <utility>

#include "engine/event/event.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Core::Rendering {

// Steps physics by hand, once per rendered frame by that frame's own delta, so the simulation
// follows the headset's frame rate and slow motion instead of a fixed clock. Game code that must
// run around the step registers a callback taking the step length: the fixed-update callbacks run
// just before the step, the late ones just after. Lives through scene changes.
//
// A callback may add or remove callbacks: the change takes effect from the next frame's run; the
// run under way keeps the list it started with.
class PhysicsSimulator : public Smeltry::Cogwork {
    SMELTRY_TYPE(PhysicsSimulator, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<PhysicsSimulator>&) {}

    // A member callback, removed again by the same object and member. A callback whose object is
    // a destroyed engine object is skipped.
    template <class Self>
    static void AddFixedUpdate(Self* self, void (Self::*method)(float)) {
        FixedUpdateList().Add(self, method);
    }
    template <class Self>
    static void RemoveUpdate(Self* self, void (Self::*method)(float)) {
        FixedUpdateList().Remove(self, method);
    }
    template <class Self>
    static void AddLateFixedUpdate(Self* self, void (Self::*method)(float)) {
        LateFixedUpdateList().Add(self, method);
    }
    template <class Self>
    static void RemoveLateUpdate(Self* self, void (Self::*method)(float)) {
        LateFixedUpdateList().Remove(self, method);
    }
    // Any callable, registered for as long as the returned subscription lives.
    template <class F>
    static Smeltry::Subscription AddFixedUpdate(F&& callback) {
        return FixedUpdateList().Add(std::forward<F>(callback));
    }
    template <class F>
    static Smeltry::Subscription AddLateFixedUpdate(F&& callback) {
        return LateFixedUpdateList().Add(std::forward<F>(callback));
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    // Created empty when the program starts and kept for its whole run.
    static Smeltry::Event<float>& FixedUpdateList();
    static Smeltry::Event<float>& LateFixedUpdateList();
};

}  // namespace Grimhollow::Core::Rendering
