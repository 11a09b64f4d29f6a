#pragma once

#include <cstddef>
#include <vector>

#include "engine/object/object.h"

namespace Smeltry {

class Cogwork;
class Collider;
class Trellin;
class Component;

namespace detail {

// Drives component callbacks: activation order, Start queue, per-frame phases and deferred
// destruction. Engine-internal; the game sees it through Trellin, Cogwork and Object.
class Lifecycle {
  public:
    static Lifecycle& Get();

    // Component state changes.
    void ComponentAdded(Cogwork* c);
    void TrellinActivated(Trellin* t);    // after it became active in hierarchy
    void TrellinDeactivated(Trellin* t);  // after it stopped being active in hierarchy
    void EnabledChanged(Cogwork* c);
    void Forget(Cogwork* c) noexcept;  // a component leaving memory

    // Destruction.
    void RequestDestroy(Object* object, float delay);
    void DestroyNow(Object* object);
    void DontDestroyOnLoad(Object* object);
    // Tears a hierarchy down: OnDisable, then OnDestroy, children first; frees it after.
    void DestroyTrellinNow(Trellin* t);

    // Frame phases.
    void RunStart();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunDestroys();
    void BroadcastFocus(bool focused);
    void BroadcastPause(bool paused);
    void BroadcastQuit();
    // Physics reports trigger contacts through these; a component being destroyed gets none.
    void SendTriggerEnter(Cogwork* c, Collider* other);
    void SendTriggerExit(Cogwork* c, Collider* other);

    void Reset();

  private:
    void Enable(Cogwork* c);
    void Disable(Cogwork* c);
    void Activate(Cogwork* c);
    void DestroyComponentNow(Component* c);
    void CallDisableTree(Trellin* t);
    void CallDestroyTree(Trellin* t);
    void Compact();
    template <class F>
    void ForEachActive(F&& f);

    struct PendingDestroy {
        InstanceId id;
        Object* object;
        float dueTime;
    };

    std::vector<Cogwork*> active_;
    std::size_t activeHoles_ = 0;
    std::vector<Cogwork*> startQueue_;
    std::vector<Cogwork*> startRunning_;
    std::vector<PendingDestroy> destroyQueue_;
    int iterating_ = 0;
};

}  // namespace detail
}  // namespace Smeltry
