#pragma once

#include <functional>

#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/scene_manager.h"

namespace VORN::Utils {

// The one component that turns the engine's per-component calls into the service's plain events.
// Each slot holds a single function, set by the service when it creates this component.
class CogworkServiceBehaviour final : public Smeltry::Cogwork {
    SMELTRY_TYPE(CogworkServiceBehaviour, Smeltry::Cogwork)

  public:
    // The forwarding component. Set when it is created and never cleared; it reads as null once
    // the component is gone.
    static inline Smeltry::Ref<CogworkServiceBehaviour> instance;

    std::function<void()> OnUpdate;
    std::function<void()> OnLateUpdate;
    std::function<void()> OnFixedUpdate;
    std::function<void(bool)> ApplicationPause;
    std::function<void()> ApplicationQuit;
    std::function<void(bool)> ApplicationFocus;
    std::function<void()> OnLevelLoaded;

  protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

  private:
    void HandleSceneLoaded(Smeltry::Scene scene, Smeltry::LoadSceneMode mode);

    // The scene manager's event outlives the hub's forwarder.
    Smeltry::Subscriptions sceneLoadedSubscriptions;
};

}  // namespace VORN::Utils
