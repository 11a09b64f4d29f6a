#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/object/dev_assert.h"
#include "engine/object/object.h"

namespace Smeltry {

// A weak handle to an engine object: the only way to keep one beyond the current call. It reads
// as null once the object is destroyed, as the game's code expects of engine objects. T may be a
// class or an interface; the object's id is checked before the pointer is handed out.
template <class T>
class Ref {
  public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}                               // NOLINT(google-explicit-constructor)
    Ref(T* object) noexcept : ptr_(object), id_(IdOf(object)) {}  // NOLINT(google-explicit-constructor)

    // The formatter (clang-format 14) breaks requires-clauses apart.
    // clang-format off
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) noexcept  // NOLINT(google-explicit-constructor)
        : ptr_(other.Get()), id_(ptr_ ? other.Id() : InstanceId()) {}
    // clang-format on

    T* Get() const noexcept { return ObjectRegistry::IsAlive(id_) ? ptr_ : nullptr; }
    // Dereferencing is for a handle known to be alive: check it (or use Get) first.
    T* operator->() const noexcept { return Checked(); }
    T& operator*() const noexcept { return *Checked(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }

    // The id the handle was made from, whether or not the object still lives.
    InstanceId Id() const noexcept { return id_; }
    void Reset() noexcept {
        ptr_ = nullptr;
        id_ = InstanceId();
    }

    // Equality follows the engine's null rules: two handles to destroyed objects are both null.
    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.Get() == b; }

  private:
    T* Checked() const noexcept {
        T* object = Get();
        SMELTRY_ASSERT(object != nullptr, "a Ref to a destroyed or missing object was dereferenced");
        return object;
    }

    static InstanceId IdOf(const T* object) noexcept {
        if (object == nullptr) return InstanceId();
        if constexpr (std::is_base_of_v<Object, T>) {
            return object->GetInstanceID();
        } else {
            const auto* asObject = dynamic_cast<const Object*>(object);
            return asObject ? asObject->GetInstanceID() : InstanceId();
        }
    }

    T* ptr_ = nullptr;
    InstanceId id_;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace Smeltry
