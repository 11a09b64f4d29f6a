#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_key.h"

namespace Smeltry {

struct TypeInfo;
class TypeRegistry;

// What kind of value a field holds, as the readers of type metadata (content loading, the save
// file, object-graph walks, cloning) see it.
enum class ValueKind {
    Bool,
    Int,    // any integer type
    Float,  // float or double
    String,
    Enum,  // stored as its integer
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,         // Smeltry::Color, written r, g, b, a
    Record,        // a described plain record held by value
    SharedRecord,  // a std::shared_ptr to a described record, polymorphic by registered type
    List,          // std::vector
    Map,           // std::map / std::unordered_map
    Reference,     // Ref<T> to an engine object
    Opaque,        // anything else: not read, written or walked
};

// A type-erased description of a C++ value type: enough to read, write and walk a value of it
// without knowing the type at compile time. One instance per type, made on first use.
struct ValueType {
    ValueKind kind = ValueKind::Opaque;
    std::type_index type = typeid(void);
    std::string name;

    // Int and Enum.
    int bits = 0;
    bool isSigned = false;
    long long (*getInt)(const void*) = nullptr;
    void (*setInt)(void*, long long) = nullptr;
    // Float.
    double (*getFloat)(const void*) = nullptr;
    void (*setFloat)(void*, double) = nullptr;

    // Record and SharedRecord: the declared record type (looked up when first asked for, so a
    // field may name a type registered later).
    const TypeInfo* (*recordType)() = nullptr;
    // SharedRecord: the held object's most-derived address and its registered type (null, null
    // when empty or unregistered); and installing a fresh instance of a registered type that
    // derives from the declared one.
    void* (*sharedGet)(const void* field, const TypeInfo** runtimeType) = nullptr;
    void (*sharedAssign)(void* field, const std::shared_ptr<void>& object, const TypeInfo& type) = nullptr;
    void (*sharedReset)(void* field) = nullptr;
    // A std::weak_ptr link to a record that something else owns (the two sides of an equipped
    // item and its slot): read and written like a shared one, but it never keeps the record alive.
    bool weak = false;

    // List.
    const ValueType* (*element)() = nullptr;
    std::size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, std::size_t) = nullptr;
    void* (*at)(void*, std::size_t) = nullptr;

    // Map: entries are visited in the map's order; insert returns the value's address.
    const ValueType* (*key)() = nullptr;
    const ValueType* (*mapped)() = nullptr;
    void (*forEachEntry)(const void*, void (*visit)(void* ctx, const void* key, const void* value),
                         void* ctx) = nullptr;
    void* (*insert)(void* map, const void* key) = nullptr;
    void (*clear)(void*) = nullptr;

    // Reference.
    TypeKey target;
    Object* (*getReference)(const void*) = nullptr;
    void (*setReference)(void*, Object*) = nullptr;

    // For the general member queries: a copy of the value, boxed (a described record as a pointer
    // to it in place); and assigning a boxed value, false when it cannot be (a box of another type).
    // A Reference also takes an Object* that its target type accepts (or null). Records and values
    // that cannot be copied are not assigned.
    std::any (*box)(const void*) = nullptr;
    bool (*unbox)(void*, const std::any&) = nullptr;
    // Whether unbox would take the boxed value.
    bool (*accepts)(const std::any&) = nullptr;
};

template <class T>
const ValueType& ValueTypeOf();

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using Element = E;
};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {
    using Key = K;
    using Mapped = V;
};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {
    using Key = K;
    using Mapped = V;
};

template <class T>
struct IsWeak : std::false_type {};
template <class T>
struct IsWeak<std::weak_ptr<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct IsReference : std::false_type {};
template <class T>
struct IsReference<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
concept HasDescribe = requires {
    &T::Describe;
};

const TypeInfo* FindRegistered(std::type_index type);
// The address of `type`'s sub-object in an object whose most-derived registered type is `from`
// (at `address`), or null when `from` does not derive from `type`.
void* UpcastTo(const TypeInfo& from, void* address, const TypeInfo& type);

// The most-derived address of a held record and its registered type (null, null when empty).
template <class R>
void* HeldRecord(const std::shared_ptr<R>& sp, const TypeInfo** runtimeType) {
    *runtimeType = nullptr;
    if (!sp) return nullptr;
    if constexpr (std::is_polymorphic_v<R>) {
        *runtimeType = FindRegistered(typeid(*sp));
        return dynamic_cast<void*>(const_cast<std::remove_cv_t<R>*>(sp.get()));
    } else {
        *runtimeType = FindRegistered(typeid(R));
        return const_cast<std::remove_cv_t<R>*>(sp.get());
    }
}

// A record made as `type`, seen through its declared type R (empty when it is not one).
template <class R>
std::shared_ptr<R> AsDeclared(const std::shared_ptr<void>& object, const TypeInfo& type) {
    const TypeInfo* declared = FindRegistered(typeid(R));
    void* asDeclared = declared ? UpcastTo(type, object.get(), *declared) : nullptr;
    return asDeclared ? std::shared_ptr<R>(object, static_cast<R*>(asDeclared)) : std::shared_ptr<R>();
}

// Whether a value can be copied into and out of a box. A described record is not: its implicit copy
// may be declared and still fail (a list of records that cannot be copied), so it is boxed as a
// pointer to itself instead. std::vector and the maps claim to be copyable whatever their elements
// are, so they are asked about their elements.
template <class T>
struct IsBoxable
    : std::bool_constant<!(std::is_class_v<T> && HasDescribe<T>)&&std::is_copy_constructible_v<T> &&
                         std::is_copy_assignable_v<T>> {};
template <class E, class A>
struct IsBoxable<std::vector<E, A>> : IsBoxable<E> {};
template <class K, class V, class C, class A>
struct IsBoxable<std::map<K, V, C, A>> : std::bool_constant<IsBoxable<K>::value && IsBoxable<V>::value> {};
template <class K, class V, class H, class E, class A>
struct IsBoxable<std::unordered_map<K, V, H, E, A>>
    : std::bool_constant<IsBoxable<K>::value && IsBoxable<V>::value> {};

template <class T>
void AddBoxing(ValueType& v) {
    if constexpr (std::is_class_v<T> && HasDescribe<T>) {
        // The record in place, as a pointer: reading it hands out the record, not a copy.
        v.box = [](const void* p) { return std::any(const_cast<T*>(static_cast<const T*>(p))); };
    } else if constexpr (IsBoxable<T>::value) {
        v.box = [](const void* p) { return std::any(*static_cast<const T*>(p)); };
        if constexpr (IsReference<T>::value) {
            v.accepts = [](const std::any& a) {
                if (a.type() == typeid(T)) return true;
                const Object* const* o = std::any_cast<Object*>(&a);
                return o != nullptr && (*o == nullptr || ValueTypeOf<T>().target.Accepts(*o));
            };
            v.unbox = [](void* p, const std::any& a) {
                if (!ValueTypeOf<T>().accepts(a)) return false;
                if (const T* ref = std::any_cast<T>(&a)) {
                    *static_cast<T*>(p) = *ref;
                } else {
                    ValueTypeOf<T>().setReference(p, std::any_cast<Object*>(a));
                }
                return true;
            };
        } else {
            v.accepts = [](const std::any& a) { return a.type() == typeid(T); };
            v.unbox = [](void* p, const std::any& a) {
                const T* value = std::any_cast<T>(&a);
                if (value == nullptr) return false;
                *static_cast<T*>(p) = *value;
                return true;
            };
        }
    }
}

template <class T>
ValueType MakeValueType() {
    ValueType v;
    v.type = typeid(T);
    v.name = TypeNameOf<T>();
    if constexpr (std::is_same_v<T, bool>) {
        v.kind = ValueKind::Bool;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        v.kind = std::is_enum_v<T> ? ValueKind::Enum : ValueKind::Int;
        using U = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                              std::type_identity<T>>::type;
        v.bits = static_cast<int>(sizeof(U) * 8);
        v.isSigned = std::is_signed_v<U>;
        v.getInt = [](const void* p) { return static_cast<long long>(*static_cast<const T*>(p)); };
        v.setInt = [](void* p, long long value) {
            *static_cast<T*>(p) = static_cast<T>(static_cast<U>(value));
        };
    } else if constexpr (std::is_floating_point_v<T>) {
        v.kind = ValueKind::Float;
        v.bits = static_cast<int>(sizeof(T) * 8);
        v.getFloat = [](const void* p) { return static_cast<double>(*static_cast<const T*>(p)); };
        v.setFloat = [](void* p, double value) { *static_cast<T*>(p) = static_cast<T>(value); };
    } else if constexpr (std::is_same_v<T, std::string>) {
        v.kind = ValueKind::String;
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        v.kind = ValueKind::Vector2;
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        v.kind = ValueKind::Vector3;
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        v.kind = ValueKind::Vector4;
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        v.kind = ValueKind::Quaternion;
    } else if constexpr (std::is_same_v<T, Color>) {
        v.kind = ValueKind::Color;
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        v.kind = ValueKind::List;
        v.element = [] { return &ValueTypeOf<E>(); };
        v.size = [](const void* p) { return static_cast<const T*>(p)->size(); };
        v.resize = [](void* p, std::size_t n) { static_cast<T*>(p)->resize(n); };
        if constexpr (!std::is_same_v<E, bool>) {
            v.at = [](void* p, std::size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
        }
    } else if constexpr (IsMap<T>::value) {
        using K = typename IsMap<T>::Key;
        using V = typename IsMap<T>::Mapped;
        v.kind = ValueKind::Map;
        v.key = [] { return &ValueTypeOf<K>(); };
        v.mapped = [] { return &ValueTypeOf<V>(); };
        v.forEachEntry = [](const void* p, void (*visit)(void*, const void*, const void*), void* ctx) {
            for (const auto& [k, value] : *static_cast<const T*>(p)) visit(ctx, &k, &value);
        };
        v.insert = [](void* p, const void* k) -> void* {
            return &(*static_cast<T*>(p))[*static_cast<const K*>(k)];
        };
        v.clear = [](void* p) { static_cast<T*>(p)->clear(); };
        v.size = [](const void* p) { return static_cast<const T*>(p)->size(); };
    } else if constexpr (IsReference<T>::value) {
        using U = typename IsReference<T>::Target;
        v.kind = ValueKind::Reference;
        v.target = TypeKey::Of<U>();
        v.getReference = [](const void* p) -> Object* {
            U* target = static_cast<const T*>(p)->Get();
            if (target == nullptr) return nullptr;
            if constexpr (std::is_base_of_v<Object, U>) {
                return target;
            } else {
                return dynamic_cast<Object*>(target);
            }
        };
        v.setReference = [](void* p, Object* o) {
            U* target = nullptr;
            if constexpr (std::is_polymorphic_v<U>) {
                if (o != nullptr) target = dynamic_cast<U*>(o);
            }
            *static_cast<T*>(p) = Ref<U>(target);
        };
    } else if constexpr (IsShared<T>::value) {
        using R = typename IsShared<T>::Target;
        v.kind = ValueKind::SharedRecord;
        v.recordType = [] { return FindRegistered(typeid(R)); };
        v.sharedGet = [](const void* p, const TypeInfo** runtimeType) -> void* {
            return HeldRecord(*static_cast<const T*>(p), runtimeType);
        };
        v.sharedAssign = [](void* p, const std::shared_ptr<void>& object, const TypeInfo& type) {
            *static_cast<T*>(p) = AsDeclared<R>(object, type);
        };
        v.sharedReset = [](void* p) { static_cast<T*>(p)->reset(); };
    } else if constexpr (IsWeak<T>::value) {
        using R = typename IsWeak<T>::Target;
        v.kind = ValueKind::SharedRecord;
        v.weak = true;
        v.recordType = [] { return FindRegistered(typeid(R)); };
        v.sharedGet = [](const void* p, const TypeInfo** runtimeType) -> void* {
            return HeldRecord(static_cast<const T*>(p)->lock(), runtimeType);
        };
        v.sharedAssign = [](void* p, const std::shared_ptr<void>& object, const TypeInfo& type) {
            *static_cast<T*>(p) = AsDeclared<R>(object, type);
        };
        v.sharedReset = [](void* p) { static_cast<T*>(p)->reset(); };
    } else if constexpr (std::is_class_v<T> && HasDescribe<T>) {
        v.kind = ValueKind::Record;
        v.recordType = [] { return FindRegistered(typeid(T)); };
    }
    AddBoxing<T>(v);
    return v;
}

}  // namespace detail

template <class T>
const ValueType& ValueTypeOf() {
    static const ValueType type = detail::MakeValueType<T>();
    return type;
}

}  // namespace Smeltry
