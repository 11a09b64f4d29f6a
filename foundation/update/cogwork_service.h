#pragma once

#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "foundation/update/cogwork_service_behaviour.h"

namespace VORN::Utils {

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
    CogworkService() = default;
    void CreateForwarder();

    Smeltry::Ref<CogworkServiceBehaviour> serviceInstance;
};

}  // namespace VORN::Utils
