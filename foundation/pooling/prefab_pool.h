#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/event/event.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace Tarsk::Utils::Pooling {

// An instance that asks to go back to its pool by itself (an effect whose playback ended).
class IPooledObject {
  public:
    virtual ~IPooledObject() = default;
    virtual Smeltry::Event<>& OnPoolReturnRequested() = 0;
};

// Told when its instance is handed out, and when it comes back.
class IPooledObjectCreatedHandler {
  public:
    virtual ~IPooledObjectCreatedHandler() = default;
    virtual void HandlePooledObjectCreated() = 0;
};
class IPooledObjectReturnedHandler {
  public:
    virtual ~IPooledObjectReturnedHandler() = default;
    virtual void HandlePooledObjectReturned() = 0;
};

struct PrefabPoolConfig {
    using InstanceCallback = std::function<void(Smeltry::Component*)>;

    PrefabPoolConfig() = default;
    explicit PrefabPoolConfig(Smeltry::Transform* defaultParent) : DefaultParent(defaultParent) {}

    bool AllowRecyclingOfActiveInstance = true;
    bool AutoActivateAndDeactivate = true;
    // Where instances are made; none means the scene root.
    Smeltry::Ref<Smeltry::Transform> DefaultParent;
    InstanceCallback OnInstantiated;
    InstanceCallback OnCreated;
    InstanceCallback OnReturned;
};

// Ready-made copies of registered templates, each template known by one of its components, so
// effects and pickups can come and go many times a second without making or destroying objects.
// Every instance is made by Fill; Create and Return only move instances between the free and the
// handed-out lists (oldest first). The pool owns its instances and destroys them only in
// DestroyAllInstances and Destroy; the caller owns the templates and the configurations.
class PrefabPool {
  public:
    struct PooledObjectLifeCycleHandlers {
        std::vector<Smeltry::Ref<IPooledObjectCreatedHandler>> CreatedHandlers;
        std::vector<Smeltry::Ref<IPooledObjectReturnedHandler>> ReturnedHandlers;
    };
    struct RegisteredPrefab {
        std::shared_ptr<PrefabPoolConfig> PoolConfig;
        Smeltry::Ref<Smeltry::Component> Prefab;
        std::vector<Smeltry::Ref<Smeltry::Component>> PooledInstances;
        std::vector<Smeltry::Ref<Smeltry::Component>> ActiveInstances;
        std::unordered_map<Smeltry::InstanceId, PooledObjectLifeCycleHandlers> LifeCycleHandlers;
        std::vector<Smeltry::Subscription> returnRequests;
        std::size_t TotalPooledObjects() const { return PooledInstances.size() + ActiveInstances.size(); }
    };

    PrefabPool() = default;
    PrefabPool(const PrefabPool&) = delete;
    PrefabPool& operator=(const PrefabPool&) = delete;

    void RegisterPrefab(Smeltry::Component* prefab, int initialFill,
                        std::shared_ptr<PrefabPoolConfig> config);
    // Throws InvalidOperationException naming the template when a copy of it cannot be made; the
    // copies made before it stay in the pool.
    void Fill(Smeltry::Component* prefab, int count);

    // One instance of the template, or null when none can be had.
    template <class TPrefab>
    TPrefab* Create(TPrefab* prefab) {
        return static_cast<TPrefab*>(CreateInstance(prefab));
    }
    void Return(Smeltry::Component* instance);

    void DestroyAllInstances(Smeltry::Component* prefab);
    void Destroy();

    const RegisteredPrefab* Find(const Smeltry::Component* prefab) const;

  private:
    Smeltry::Component* CreateInstance(Smeltry::Component* prefab);
    RegisteredPrefab& Registered(Smeltry::Component* prefab, const char* parameter);
    void ReturnTo(RegisteredPrefab& record, Smeltry::Component* instance);

    std::vector<std::pair<Smeltry::InstanceId, std::unique_ptr<RegisteredPrefab>>> registeredPrefabs;
    std::unordered_map<Smeltry::InstanceId, RegisteredPrefab*> instances;
};

}  // namespace Tarsk::Utils::Pooling
