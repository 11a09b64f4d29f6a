/*
 * Lends out copies of registered prefabs and takes them back. RegisterPrefab adds a record, Fill
 * puts copies into it, and CreateInstance needs at least one such copy before it can lend.
 * Explicit returns, return events and recycling all end in ReturnTo, so the same callbacks run for
 * each. The id map leads from an instance to its record, which is why Return needs no prefab.
 */
#include "foundation/pooling/prefab_pool.h"

#include <algorithm>

#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/trellin.h"

namespace Tarsk::Utils::Pooling {

namespace {

// How an object reads in the pool's messages: its name and its type.
std::string TextOf(const Smeltry::Component* component) {
    // A type the registry does not know yields null here, and the C++ type name stands in for it.
    const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().TypeOf(*component);
    return component->Name() + " (" + (type ? type->name : Smeltry::DemangledName(typeid(*component))) + ")";
}

void SetActive(Smeltry::Component* instance, bool active) {
    if (instance != nullptr) instance->GetTrellin()->SetActive(active);
}

}  // namespace

void PrefabPool::RegisterPrefab(Smeltry::Component* prefab, int initialFill,
                                std::shared_ptr<PrefabPoolConfig> config) {
    // All checks come before the record is added, so a rejected call leaves the pool unchanged. A
    // null config is replaced by a default one, so later code can dereference PoolConfig without a
    // test.
    if (prefab == nullptr) throw Smeltry::ArgumentNullException("prefab");
    if (Find(prefab) != nullptr) {
        throw Smeltry::Exception("The prefab " + TextOf(prefab) + " is already registered in the pool");
    }
    if (initialFill < 0) throw Smeltry::ArgumentOutOfRangeException("initialFill");
    auto record = std::make_unique<RegisteredPrefab>();
    record->PoolConfig = config ? std::move(config) : std::make_shared<PrefabPoolConfig>();
    record->Prefab = prefab;
    // The record sits behind a unique_ptr, so its address survives growth of this vector; the id
    // map and the references held by callers depend on that.
    registeredPrefabs.emplace_back(prefab->GetInstanceID(), std::move(record));
    if (initialFill > 0) Fill(prefab, initialFill);
}

const PrefabPool::RegisteredPrefab* PrefabPool::Find(const Smeltry::Component* prefab) const {
    if (prefab == nullptr) return nullptr;
    for (const auto& [id, record] : registeredPrefabs) {
        if (id == prefab->GetInstanceID()) return record.get();
    }
    return nullptr;
}

// Shared entry check of the calls that take a prefab: null and unregistered prefabs throw, with
// the parameter name passed in for the message. The const_cast is sound because the record itself
// is not const and this method is not either.
PrefabPool::RegisteredPrefab& PrefabPool::Registered(Smeltry::Component* prefab, const char* parameter) {
    if (prefab == nullptr) throw Smeltry::ArgumentNullException(parameter);
    auto* record = const_cast<RegisteredPrefab*>(Find(prefab));
    if (record == nullptr)
        throw Smeltry::Exception("The prefab " + TextOf(prefab) + " is not registered in the pool");
    return *record;
}

void PrefabPool::Fill(Smeltry::Component* prefab, int count) {
    RegisteredPrefab& record = Registered(prefab, "prefab");
    if (count <= 0) throw Smeltry::ArgumentOutOfRangeException("count");
    const PrefabPoolConfig& config = *record.PoolConfig;
    // Each list gets room for the whole population, since all instances may be free or all handed
    // out. With 3 present and a count of 2, both lists reserve 5, and moving instances between
    // them later does not reallocate.
    const std::size_t capacity = record.TotalPooledObjects() + static_cast<std::size_t>(count);
    record.PooledInstances.reserve(capacity);
    record.ActiveInstances.reserve(capacity);
    record.returnRequests.reserve(capacity);
    for (int i = 0; i < count; ++i) {
        Smeltry::Component* instance = Smeltry::Instantiate(prefab, config.DefaultParent.Get());
        if (instance == nullptr) {
            // Said here, at the fill, rather than later by a pool that looks merely empty.
            throw Smeltry::InvalidOperationException("The prefab " + TextOf(prefab) +
                                                     " could not be copied into the pool");
        }
        // Deactivation comes before OnInstantiated, so that callback sees the copy in its resting
        // state.
        if (config.AutoActivateAndDeactivate) SetActive(instance, false);
        if (config.OnInstantiated) config.OnInstantiated(instance);
        record.PooledInstances.emplace_back(instance);
        instances[instance->GetInstanceID()] = &record;

        // Handlers are looked up once per copy and kept under its id, which spares a hierarchy
        // search on each loan. The true argument includes inactive objects, which matters because
        // the copy has usually just been deactivated.
        PooledObjectLifeCycleHandlers handlers;
        for (auto* h : instance->GetComponentsInChildren<IPooledObjectCreatedHandler>(true)) {
            handlers.CreatedHandlers.emplace_back(h);
        }
        for (auto* h : instance->GetComponentsInChildren<IPooledObjectReturnedHandler>(true)) {
            handlers.ReturnedHandlers.emplace_back(h);
        }
        record.LifeCycleHandlers.emplace(instance->GetInstanceID(), std::move(handlers));

        // The cast looks at the component the prefab was registered by, not at others on the same
        // object. The callback holds a Ref instead of a raw pointer, so a request arriving after
        // the instance is gone does nothing.
        if (auto* pooled = dynamic_cast<IPooledObject*>(instance)) {
            const Smeltry::Ref<Smeltry::Component> handle(instance);
            record.returnRequests.push_back(pooled->OnPoolReturnRequested().Add([this, handle] {
                if (Smeltry::Component* self = handle.Get()) Return(self);
            }));
        }
    }
}

Smeltry::Component* PrefabPool::CreateInstance(Smeltry::Component* prefab) {
    RegisteredPrefab& record = Registered(prefab, "prefab");
    // Destroyed instances still count here while their entries remain in the lists, so this
    // separates a pool that was never filled, or was emptied, from one that has merely run dry.
    if (record.TotalPooledObjects() == 0) throw Smeltry::Exception("You have not filled this prefab pool");
    const PrefabPoolConfig& config = *record.PoolConfig;
    if (record.PooledInstances.empty()) {
        if (!config.AllowRecyclingOfActiveInstance) {
            Smeltry::Debug::LogError("PrefabPool cannot create a " + prefab->Name() +
                                     " instance. There are none available in the pool");
            // The free list is empty at this point, so dead entries can be found only among the
            // active ones.
            const bool anyDead = std::any_of(record.ActiveInstances.begin(), record.ActiveInstances.end(),
                                             [](const auto& i) { return i.Get() == nullptr; });
            if (anyDead)
                Smeltry::Debug::LogError(
                    "It maybe because the pooled objects were destroyed.. we found some dead ones");
            return nullptr;
        }
        Smeltry::Component* oldest = record.ActiveInstances.front().Get();
        if (oldest == nullptr) {
            // The oldest handed-out instance was destroyed behind the pool's back: forget it.
            record.ActiveInstances.erase(record.ActiveInstances.begin());
            // Each retry has dropped one entry, so the recursion ends. With a single instance,
            // handed out and then destroyed, the list becomes empty and the result is null.
            return record.PooledInstances.empty() && record.ActiveInstances.empty() ? nullptr
                                                                                    : CreateInstance(prefab);
        }
        // The free list is empty, so the instance returned here lands at its front and is taken
        // again just below. Its returned callbacks therefore run before its created ones.
        ReturnTo(record, oldest);
    }
    Smeltry::Component* instance = record.PooledInstances.front().Get();
    record.PooledInstances.erase(record.PooledInstances.begin());
    if (instance == nullptr) {
        // A free instance that was destroyed behind the pool's back cannot be handed out.
        return record.TotalPooledObjects() == 0 ? nullptr : CreateInstance(prefab);
    }
    // The instance is listed as active before activation and callbacks run, so a return request
    // raised by one of them finds it in the list.
    record.ActiveInstances.emplace_back(instance);
    if (config.AutoActivateAndDeactivate) SetActive(instance, true);
    if (config.OnCreated) config.OnCreated(instance);
    const auto handlers = record.LifeCycleHandlers.find(instance->GetInstanceID());
    if (handlers != record.LifeCycleHandlers.end()) {
        for (const auto& h : handlers->second.CreatedHandlers) {
            if (auto* handler = h.Get()) handler->HandlePooledObjectCreated();
        }
    }
    return instance;
}

void PrefabPool::Return(Smeltry::Component* instance) {
    if (instance == nullptr) throw Smeltry::ArgumentNullException("instance");
    const auto it = instances.find(instance->GetInstanceID());
    if (it == instances.end()) {
        throw Smeltry::Exception("The instance " + TextOf(instance) + " does not belong to the pool");
    }
    ReturnTo(*it->second, instance);
}

// Moves an instance from the active to the free list, then deactivates it and notifies the config
// callback and the handlers, in that order. The search comes first, so a second return throws
// before anything has changed.
void PrefabPool::ReturnTo(RegisteredPrefab& record, Smeltry::Component* instance) {
    auto& active = record.ActiveInstances;
    const auto at =
        std::find_if(active.begin(), active.end(), [instance](const auto& i) { return i.Get() == instance; });
    if (at == active.end()) {
        Smeltry::Debug::LogError(
            "This instance is not active, it was probably already returned to the pool! " + TextOf(instance),
            instance);
        throw Smeltry::Exception(
            "This instance is not active, it was probably already returned to the pool!");
    }
    active.erase(at);
    record.PooledInstances.emplace_back(instance);
    const PrefabPoolConfig& config = *record.PoolConfig;
    if (config.AutoActivateAndDeactivate) SetActive(instance, false);
    if (config.OnReturned) config.OnReturned(instance);
    const auto handlers = record.LifeCycleHandlers.find(instance->GetInstanceID());
    if (handlers != record.LifeCycleHandlers.end()) {
        for (const auto& h : handlers->second.ReturnedHandlers) {
            if (auto* handler = h.Get()) handler->HandlePooledObjectReturned();
        }
    }
}

void PrefabPool::DestroyAllInstances(Smeltry::Component* prefab) {
    RegisteredPrefab& record = Registered(prefab, "prefab");
    // Subscriptions go first, so an instance that raises its return event while being destroyed no
    // longer reaches the pool.
    record.returnRequests.clear();
    for (auto* list : {&record.ActiveInstances, &record.PooledInstances}) {
        for (const auto& i : *list) {
            if (Smeltry::Component* instance = i.Get()) {
                instances.erase(instance->GetInstanceID());
                Smeltry::Object::Destroy(instance->GetTrellin());
            }
        }
        list->clear();
    }
    // Instances destroyed elsewhere gave no pointer above, so their ids could not be erased there.
    // This sweep removes what still points at the record; erase returns the next valid iterator.
    for (auto it = instances.begin(); it != instances.end();) {
        it = it->second == &record ? instances.erase(it) : std::next(it);
    }
    record.LifeCycleHandlers.clear();
}

// Empties all records but keeps the registrations, so a prefab that still exists can be filled
// again afterwards.
void PrefabPool::Destroy() {
    for (auto& [id, record] : registeredPrefabs) {
        if (Smeltry::Component* prefab = record->Prefab.Get()) {
            DestroyAllInstances(prefab);
        } else {
            // The template itself is gone; its instances still belong to the pool.
            record->returnRequests.clear();
            // DestroyAllInstances finds its record through the prefab, which is gone here, so the
            // lists are emptied directly. The id entries go with the clear after the loop.
            for (auto* list : {&record->ActiveInstances, &record->PooledInstances}) {
                for (const auto& i : *list) {
                    if (Smeltry::Component* instance = i.Get())
                        Smeltry::Object::Destroy(instance->GetTrellin());
                }
                list->clear();
            }
        }
    }
    instances.clear();
}

}  // namespace Tarsk::Utils::Pooling
