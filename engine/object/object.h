#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/type_macro.h"

namespace Smeltry {

// Names one engine object for the life of the process: a registry slot and the generation it had
// when the object took it. Ids are never reused: a slot's generation rises every time it is handed
// out again, and a slot that has reached its last generation is retired, so a stale id can never
// name a newer object. The default id names nothing.
class InstanceId {
  public:
    constexpr InstanceId() noexcept = default;
    constexpr InstanceId(std::uint32_t slot, std::uint32_t generation) noexcept
        : value_((static_cast<std::uint64_t>(generation) << 32) | slot) {}

    constexpr std::uint32_t Slot() const noexcept { return static_cast<std::uint32_t>(value_ & 0xffffffffu); }
    constexpr std::uint32_t Generation() const noexcept { return static_cast<std::uint32_t>(value_ >> 32); }
    // The id as one number, for hashing and for logs.
    constexpr std::uint64_t Value() const noexcept { return value_; }
    constexpr bool IsNone() const noexcept { return value_ == 0; }

    friend constexpr bool operator==(InstanceId, InstanceId) noexcept = default;
    friend constexpr auto operator<=>(InstanceId, InstanceId) noexcept = default;

  private:
    std::uint64_t value_ = 0;
};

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
// alive. Ref<T> and event listeners ask it whether the object they name still exists. Main thread
// only, like the rest of the engine: nothing here is synchronised.
class ObjectRegistry {
  public:
    static bool IsAlive(InstanceId id) noexcept {
        const std::uint32_t slot = id.Slot();
        if (slot == 0 || slot > detail::g_registrySlots.size()) return false;
        const auto& s = detail::g_registrySlots[slot - 1];
        return s.object != nullptr && s.generation == id.Generation();
    }
    static Object* Find(InstanceId id) noexcept {
        return IsAlive(id) ? detail::g_registrySlots[id.Slot() - 1].object : nullptr;
    }
    static std::size_t AliveCount() noexcept;
    // Every live object, in slot order.
    static std::vector<Object*> AliveObjects();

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
    bool IsAlive() const noexcept { return ObjectRegistry::IsAlive(id_); }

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
    InstanceId id_;
    std::string name_;
};

}  // namespace Smeltry

template <>
struct std::hash<Smeltry::InstanceId> {
    std::size_t operator()(Smeltry::InstanceId id) const noexcept {
        return std::hash<std::uint64_t>()(id.Value());
    }
};
