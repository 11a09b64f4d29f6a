#pragma once

#include "engine/event/event.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/pooling/prefab_pool.h"

namespace Grimhollow::Utils {

// A pooled effect that goes back to its pool by itself once its particle system has stopped.
class PooledParticleSystem : public Smeltry::Cogwork, public Tarsk::Utils::Pooling::IPooledObject {
    SMELTRY_TYPE(PooledParticleSystem, Smeltry::Cogwork)
  public:
    Smeltry::Event<>& OnPoolReturnRequested() override { return onPoolReturnRequested_; }

  protected:
    void Awake() override;

  private:
    Smeltry::Event<> onPoolReturnRequested_;
    Smeltry::Subscription stopped_;
};

}  // namespace Grimhollow::Utils
