#pragma once

#include <cstddef>
#include <memory>

#include "engine/async/cancellation.h"
#include "engine/scene/component.h"

namespace Smeltry {

class Collider;
namespace detail {
class Lifecycle;
}

// Base of script components. The engine calls the hooks, in a fixed order: Awake and OnEnable when
// the component becomes active, Start once before its first Update, Update/LateUpdate/FixedUpdate
// every frame while active and enabled, OnDisable and OnDestroy when it goes away. Within a phase,
// components are called in the order they became active.
class Cogwork : public Component {
    SMELTRY_TYPE(Cogwork, Component)

  public:
    ~Cogwork() override;

    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const noexcept;

    // Cancelled when the component is destroyed; flows bound to it stop with it.
    CancellationToken DestroyCancellationToken();

  protected:
    Cogwork() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}

  private:
    friend class detail::Lifecycle;
    friend class Trellin;

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
    bool startQueued_ = false;
    std::size_t activeSlot_ = static_cast<std::size_t>(-1);
    std::unique_ptr<CancellationTokenSource> destroyCancellation_;
};

}  // namespace Smeltry
