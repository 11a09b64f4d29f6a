/*
 * Keeps the table that turns an InstanceId into a live object or nothing, and passes destruction
 * requests to the scene lifecycle. Constructing an Object claims a slot and its destructor gives
 * it back. MarkDestroyed can give it back earlier, after which the destructor's own call finds a
 * dead id and does nothing.
 */
#include "engine/object/object.h"

#include <limits>

#include "engine/object/debug.h"
#include "engine/scene/lifecycle.h"

namespace Smeltry {

namespace detail {
std::vector<RegistrySlot> g_registrySlots;
namespace {
std::vector<std::uint32_t> g_freeSlots;
std::size_t g_aliveCount = 0;
}  // namespace
}  // namespace detail

InstanceId ObjectRegistry::Register(Object* object) {
    using namespace detail;
    std::uint32_t slot;
    if (!g_freeSlots.empty()) {
        slot = g_freeSlots.back();
        g_freeSlots.pop_back();
    } else {
        g_registrySlots.push_back({});
        // The size after the push is the slot number: the first object gets slot 1 at index 0,
        // which leaves slot 0 to mean no object.
        slot = static_cast<std::uint32_t>(g_registrySlots.size());
    }
    auto& s = g_registrySlots[slot - 1];
    s.object = object;
    // Raised on every claim: a slot freed at generation 1 comes back as generation 2, so the
    // earlier tenant's id fails IsAlive.
    ++s.generation;
    ++g_aliveCount;
    return InstanceId(slot, s.generation);
}

void ObjectRegistry::Unregister(InstanceId id) noexcept {
    using namespace detail;
    // Without this check a second call would put the slot on the free list twice, and two objects
    // would share it.
    if (!IsAlive(id)) return;
    auto& s = g_registrySlots[id.Slot() - 1];
    s.object = nullptr;
    // A slot at its last generation would wrap round to ids it has handed out before: it is retired.
    if (s.generation != std::numeric_limits<std::uint32_t>::max()) g_freeSlots.push_back(id.Slot());
    --g_aliveCount;
}

std::size_t ObjectRegistry::AliveCount() noexcept {
    return detail::g_aliveCount;
}

std::vector<Object*> ObjectRegistry::AliveObjects() {
    std::vector<Object*> alive;
    alive.reserve(detail::g_aliveCount);
    for (const auto& s : detail::g_registrySlots) {
        if (s.object != nullptr) alive.push_back(s.object);
    }
    return alive;
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string name) : id_(ObjectRegistry::Register(this)), name_(std::move(name)) {}

Object::~Object() {
    MarkDestroyed();
}

void Object::MarkDestroyed() noexcept {
    ObjectRegistry::Unregister(id_);
}

void Object::Destroy(Object* object, float delay) {
    if (object == nullptr || !object->IsAlive()) return;
    detail::Lifecycle::Get().RequestDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (object == nullptr || !object->IsAlive()) return;
    detail::Lifecycle::Get().DestroyNow(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object == nullptr || !object->IsAlive()) return;
    detail::Lifecycle::Get().DontDestroyOnLoad(object);
}

}  // namespace Smeltry
