/*
 * Gives each object an id when it is constructed and retires that id at teardown, using one slot
 * table for the process. The low 32 bits of an id are the slot number and the high 32 its
 * generation, so both must match for an object to count as alive. Destroy requests drop null and
 * dead objects here, then go to the Lifecycle.
 */
#include "engine/runtime/object.h"

#include "engine/runtime/debug.h"
#include "engine/runtime/lifecycle.h"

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
        // Taken after the push, so slot numbers start at 1 and 0 can mean no object.
        slot = static_cast<std::uint32_t>(g_registrySlots.size());
    }
    auto& s = g_registrySlots[slot - 1];
    s.object = object;
    // On its second use slot 3 yields (2 << 32) | 3, and the earlier id with generation 1 stops
    // matching.
    ++s.generation;
    ++g_aliveCount;
    return (static_cast<InstanceId>(s.generation) << 32) | slot;
}

void ObjectRegistry::Unregister(InstanceId id) noexcept {
    using namespace detail;
    // The destructor repeats MarkDestroyed after an earlier teardown call; stopping here keeps the
    // slot from being freed twice.
    if (!IsAlive(id)) return;
    const auto slot = static_cast<std::uint32_t>(id & 0xffffffffu);
    g_registrySlots[slot - 1].object = nullptr;
    g_freeSlots.push_back(slot);
    --g_aliveCount;
}

std::size_t ObjectRegistry::AliveCount() noexcept { return detail::g_aliveCount; }

Object::Object() : Object(std::string()) {}

Object::Object(std::string name) : id_(ObjectRegistry::Register(this)), name_(std::move(name)) {}

Object::~Object() { MarkDestroyed(); }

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
