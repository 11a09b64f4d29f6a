#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/type_macro.h"

namespace Smeltry {

// Instance ids are never reused within a process: a slot's generation rises every time it is
// handed out again, so a stale id can never name a newer object.
using InstanceId = std::uint64_t;

class Object;

namespace detail {
class Lifecycle;
struct RegistrySlot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};
// The registry's storage is exposed only so that liveness checks inline to an array read: they
// run for every Ref dereference and every listener of every event raised.
extern std::vector<RegistrySlot> g_registrySlots;
}  // namespace detail

// Every engine object (scene objects, components, services) is known here for as long as it is
// alive. Ref<T> and event listeners ask it whether the object they name still exists.
class ObjectRegistry {
public:
    static bool IsAlive(InstanceId id) noexcept {
        const std::uint64_t slot = id & 0xffffffffu;
        if (slot == 0 || slot > detail::g_registrySlots.size()) return false;
        const auto& s = detail::g_registrySlots[slot - 1];
        return s.object != nullptr && s.generation == static_cast<std::uint32_t>(id >> 32);
    }
    static Object* Find(InstanceId id) noexcept {
        return IsAlive(id) ? detail::g_registrySlots[(id & 0xffffffffu) - 1].object : nullptr;
    }
    static std::size_t AliveCount() noexcept;

private:
    friend class Object;
    static InstanceId Register(Object* object);
    static void Unregister(InstanceId id) noexcept;
};

// Base of every engine object. Not copyable: an engine object has one identity and one owner.
class Object {
    SMELTRY_TYPE(Object, void)

public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    Object(Object&&) = delete;
    Object& operator=(Object&&) = delete;

    InstanceId GetInstanceID() const noexcept { return id_; }
    bool IsAlive() const noexcept { return id_ != 0 && ObjectRegistry::IsAlive(id_); }

    // Components answer with their scene object's name, as the game's code expects.
    virtual const std::string& Name() const noexcept { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // Scene objects and components are destroyed at the end of the frame (after `delay` seconds of
    // scaled time when given); other objects belong to their owners and cannot be destroyed here.
    static void Destroy(Object* object, float delay = 0.0f);
    // For loading code and tests: destroys at once, with the same callbacks.
    static void DestroyImmediate(Object* object);
    // Moves a root scene object (or a component's root object) to the scene that survives loads.
    static void DontDestroyOnLoad(Object* object);

protected:
    // Called by the engine when the object is being torn down: from here on Refs read null, even
    // while derived destructors still run.
    void MarkDestroyed() noexcept;

private:
    friend class detail::Lifecycle;
    InstanceId id_ = 0;
    std::string name_;
};

}  // namespace Smeltry
