#pragma once

#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Smeltry {

class Object;

// The readable name of a C++ type: the name a type declares for itself with SMELTRY_TYPE, else
// its demangled name.
std::string DemangledName(const std::type_info& type);
std::string DemangledName(std::type_index type);

// True when T itself carries SMELTRY_TYPE, not merely a base that does.
// The formatter (clang-format 14) breaks requires-expressions apart.
// clang-format off
template <class T>
concept DeclaresTypeName = requires {
    T::SmeltryTypeName;
    typename T::SmeltrySelf;
} && std::is_same_v<typename T::SmeltrySelf, std::remove_cv_t<T>>;

// True when T inherits a base's SMELTRY_TYPE without declaring its own: registered, it would
// pass for that base.
template <class T>
concept InheritsTypeNameOnly = requires { typename T::SmeltrySelf; } && !DeclaresTypeName<T>;
// clang-format on

template <class T>
std::string TypeNameOf() {
    if constexpr (DeclaresTypeName<T>) {
        return T::SmeltryTypeName;
    } else {
        return DemangledName(typeid(T));
    }
}

// A type as the dependency container and loaders ask for it: its identity, its name, and whether
// an object can be assigned to it (a subclass or an implementer of an interface).
struct TypeKey {
    std::type_index type = typeid(void);
    std::string name;
    bool (*accepts)(const Object*) = nullptr;

    template <class T>
    static TypeKey Of() {
        TypeKey key{typeid(T), TypeNameOf<T>(), nullptr};
        // Only classes with virtual functions can stand for an engine object (a class or one of
        // its interfaces); other types never accept one.
        if constexpr (std::is_polymorphic_v<T>) {
            key.accepts = [](const Object* o) {
                return o != nullptr && dynamic_cast<const T*>(o) != nullptr;
            };
        }
        return key;
    }

    bool Accepts(const Object* o) const { return accepts != nullptr && accepts(o); }
    friend bool operator==(const TypeKey& a, const TypeKey& b) { return a.type == b.type; }
};

}  // namespace Smeltry
