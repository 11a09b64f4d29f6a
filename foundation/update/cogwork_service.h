#pragma once

#include <cstddef>
#include <vector>

#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "foundation/update/cogwork_service_behaviour.h"

namespace VORN::Utils {

class Timer;

// The process-wide hub of per-frame and application events, for objects that are not components
// (timers, services) and for components that want a call without being enabled themselves.
class CogworkService {
  public:
    // The hub, creating it on first use. Its forwarding component lives on a scene object that
    // survives scene changes; should the engine have been restarted since (tests do), a new
    // forwarding component is made and the hub's subscribers carry on.
    static CogworkService& Instance();
    // The hub without making sure its forwarder exists: for unsubscribing, which must work
    // during teardown and after the engine has stopped.
    static CogworkService& Hub();

    CogworkService(const CogworkService&) = delete;
    CogworkService& operator=(const CogworkService&) = delete;

    Smeltry::Event<> OnUpdate;
    Smeltry::Event<> OnLateUpdate;
    Smeltry::Event<> OnFixedUpdate;
    Smeltry::Event<bool> ApplicationPause;
    Smeltry::Event<bool> ApplicationFocus;
    Smeltry::Event<> ApplicationQuit;
    Smeltry::Event<> OnLevelLoaded;

  private:
    friend class Timer;

    CogworkService() = default;
    void CreateForwarder();
    void RunUpdate();

    // Counting timers are ticked right after the frame's update listeners, in the order they
    // joined. They keep a slot in a list whose storage is reused, so starting and stopping a timer
    // every frame allocates nothing once the list has grown to the most timers counting at once.
    // A timer that joins during the frame's update is first ticked the next frame; one that leaves
    // is not reached again, even later in the same tick.
    void JoinTimer(Timer& timer);
    void LeaveTimer(Timer& timer);
    void CompactTimers();

    Smeltry::Ref<CogworkServiceBehaviour> serviceInstance;
    std::vector<Timer*> timers;  // a left timer's slot is null until the next compaction
    std::size_t vacatedSlots = 0;
    int updateDepth = 0;  // slots must not move while an update is walking them
};

}  // namespace VORN::Utils
