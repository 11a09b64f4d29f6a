#pragma once

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/reflect/type_key.h"
#include "engine/reflect/value_type.h"

namespace Smeltry {

class Cogwork;
class Component;

// How a field is declared in its class. Readers decide what they take: the dependency container
// fills only non-public fields, the save file writes every described field.
enum class FieldAccess { Private, Protected, Public };

struct FieldInfo {
    std::string name;
    TypeKey type;                      // declared type (for an injected Ref<T>, the T)
    const ValueType* value = nullptr;  // how the member's value is read, written and walked
    FieldAccess access = FieldAccess::Private;
    bool serialized = false;
    bool inject = false;
    // Marked as kept only for old callers; the debug inspector passes it over.
    bool deprecated = false;

    // Where the field lives inside an object of its declaring type (passed as void*).
    std::function<void*(void*)> address;
    // For Ref fields: set from any object (null when it is not of the field's type) and read back.
    std::function<void(Object* owner, Object* value)> setReference;
    std::function<Object*(Object* owner)> getReference;

    // The values a number field can mean (a count of zombies below one, a health of nothing):
    // content that gives another is refused as it loads. Unbounded unless described.
    struct Range {
        double least = 0.0;
        bool hasLeast = false;
        bool leastExcluded = false;  // the value must lie above `least`, not at it
        double most = 0.0;
        bool hasMost = false;
    };
    Range range;

    // Why `number` is outside the field's range (such as "must be at least 1"); empty when inside.
    std::string RangeViolation(double number) const;
};

// A property a type describes: read through its getter, written through its setter when it has one.
struct PropertyInfo {
    std::string name;
    const ValueType* value = nullptr;  // the property's type
    FieldAccess access = FieldAccess::Public;
    // On an object of the declaring type (passed as void*): a copy of the value, boxed; and
    // setting a boxed value of the property's type (false for another type). No setter: empty.
    std::function<std::any(const void*)> get;
    std::function<bool(void*, const std::any&)> set;
    // A read-only property registered for display (the debug inspector reads only these, so no
    // getter with a cost or an effect runs there); and the marks it carries: how many index
    // parameters its getter takes (such a property has no `get` and is never read), and whether it
    // is kept only for old callers.
    bool display = false;
    int indexParameters = 0;
    bool deprecated = false;
    // For a display property: reads the value into a local of the property's type and hands its
    // address to `visit`, so a reader walks it as it walks a field (through `value`).
    std::function<void(const void* obj, const std::function<void(const void* value)>& visit)> read;
};

// An event or a method a type describes: what the member queries list.
struct EventInfo {
    std::string name;
    FieldAccess access = FieldAccess::Public;
};
// What a method registered for data-bound calls takes: nothing, or one value of these kinds.
enum class MethodParameter { None, Bool, Int, Float, String, Object };

struct MethodInfo {
    std::string name;
    FieldAccess access = FieldAccess::Public;
    MethodParameter parameter = MethodParameter::None;
    // For an Object parameter, what the argument must be (it may be null).
    TypeKey objectType;
    // Calls the method on `self`, an object of the declaring type. `argument` points at a bool, an
    // int, a float, a std::string or an Object* as `parameter` says, and is null for None. Empty for
    // a method that is only listed: content cannot call it (not an engine object's, or a parameter
    // content cannot give).
    std::function<void(Object& self, const void* argument)> invoke;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    bool isObject = false;
    bool isComponent = false;       // derives from Cogwork
    std::vector<FieldInfo> fields;  // the type's own fields, in declaration order
    // The type's own properties, events and methods, as its Describe lists them.
    std::vector<PropertyInfo> properties;
    std::vector<EventInfo> events;
    std::vector<MethodInfo> methods;
    std::vector<std::type_index> attributes;
    // Creates a default-constructed instance; empty for types that cannot be made that way.
    std::function<std::unique_ptr<Object>()> createObject;
    // Plain records: a default-constructed instance, shared (its control block deletes it as
    // this type, whatever pointer it is later viewed through).
    std::function<std::shared_ptr<void>()> createRecord;
    // The address of the base type's sub-object, given this type's.
    void* (*upcast)(void*) = nullptr;
    // True when `o`'s run-time type is this type or derives from it.
    bool (*accepts)(const Object*) = nullptr;
    // Throws the address (of an instance of this type) as a typed pointer. A catch clause converts
    // a thrown pointer to any public base, interfaces included, so a walker that knows only the
    // interface it looks for can still find it on a type-erased record.
    void (*throwAsPointer)(void*) = nullptr;
    // Called on an instance once a content file has set its fields, for types that declare
    // OnAfterDeserialize() (a GUID reference starts listening for its target).
    void (*afterLoad)(void*) = nullptr;
    // Called on an instance just before it is written out, for types that declare
    // OnBeforeSerialize() (a record refreshing its saved list from its lookup).
    void (*beforeSave)(void*) = nullptr;
    // Called on an instance once the whole content file it came from has loaded and its references
    // are set, for types that declare OnContentLoaded(). An exception refuses the file, naming the
    // record's place in it (a bound call whose target has no such method).
    void (*contentLoaded)(void*) = nullptr;

    template <class A>
    bool HasAttribute() const {
        return std::find(attributes.begin(), attributes.end(), std::type_index(typeid(A))) !=
               attributes.end();
    }
    bool DerivesFrom(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t != nullptr; t = t->base) {
            if (t == &other) return true;
        }
        return false;
    }
    const FieldInfo* FindField(const std::string& fieldName) const {
        for (const auto& f : fields) {
            if (f.name == fieldName) return &f;
        }
        return nullptr;
    }
    // A method content can call, registered on this type or, failing that, on its nearest base
    // that has one.
    const MethodInfo* FindMethod(const std::string& methodName) const {
        for (const TypeInfo* t = this; t != nullptr; t = t->base) {
            for (const auto& m : t->methods) {
                if (m.name == methodName && m.invoke) return &m;
            }
        }
        return nullptr;
    }
};

template <class T>
class TypeBuilder;

// A range was described on a field that holds no number.
[[noreturn]] void ThrowNotANumber(const std::string& field);

// A member just described; chain to say how it is declared. Fields are private unless told,
// properties, events and methods public.
template <class Info>
class MemberBuilder {
  public:
    explicit MemberBuilder(Info& member) : member_(&member) {}
    MemberBuilder& Public() { return As(FieldAccess::Public); }
    MemberBuilder& Protected() { return As(FieldAccess::Protected); }
    MemberBuilder& Private() { return As(FieldAccess::Private); }
    // The member is kept only for old callers.
    MemberBuilder& Deprecated() requires(std::is_same_v<Info, FieldInfo> ||
                                         std::is_same_v<Info, PropertyInfo>) {
        member_->deprecated = true;
        return *this;
    }

    // For a number field: the least value content may give it, the largest, or that it must lie
    // above 0 (a health, a duration that cannot be nothing).
    MemberBuilder& Min(double least) requires std::is_same_v<Info, FieldInfo> {
        CheckNumber();
        member_->range.least = least;
        member_->range.hasLeast = true;
        member_->range.leastExcluded = false;
        return *this;
    }
    MemberBuilder& Max(double most) requires std::is_same_v<Info, FieldInfo> {
        CheckNumber();
        member_->range.most = most;
        member_->range.hasMost = true;
        return *this;
    }
    MemberBuilder& Positive() requires std::is_same_v<Info, FieldInfo> {
        CheckNumber();
        member_->range.least = 0.0;
        member_->range.hasLeast = true;
        member_->range.leastExcluded = true;
        return *this;
    }

  private:
    void CheckNumber() const requires std::is_same_v<Info, FieldInfo> {
        const ValueKind kind = member_->value != nullptr ? member_->value->kind : ValueKind::Record;
        if (kind != ValueKind::Int && kind != ValueKind::Float) ThrowNotANumber(member_->name);
    }

    MemberBuilder& As(FieldAccess access) {
        member_->access = access;
        return *this;
    }
    Info* member_;
};
using FieldBuilder = MemberBuilder<FieldInfo>;

template <class T>
struct IsRef : std::false_type {};

namespace detail {

// How a registered method's one parameter is passed: which kind of argument content gives for it,
// and how that argument becomes the parameter.
template <class A>
struct MethodArgument {
    using Value = std::remove_cvref_t<A>;
    static constexpr MethodParameter kind = [] {
        if constexpr (std::is_same_v<Value, bool>) {
            return MethodParameter::Bool;
        } else if constexpr (std::is_integral_v<Value>) {
            return MethodParameter::Int;
        } else if constexpr (std::is_floating_point_v<Value>) {
            return MethodParameter::Float;
        } else if constexpr (std::is_same_v<Value, std::string>) {
            return MethodParameter::String;
        } else if constexpr (std::is_pointer_v<Value> &&
                             std::is_polymorphic_v<std::remove_pointer_t<Value>>) {
            return MethodParameter::Object;
        } else {
            return MethodParameter::None;
        }
    }();

    static Value From(const void* argument) {
        if constexpr (kind == MethodParameter::Bool) {
            return *static_cast<const bool*>(argument);
        } else if constexpr (kind == MethodParameter::Int) {
            return static_cast<Value>(*static_cast<const int*>(argument));
        } else if constexpr (kind == MethodParameter::Float) {
            return static_cast<Value>(*static_cast<const float*>(argument));
        } else if constexpr (kind == MethodParameter::String) {
            return *static_cast<const std::string*>(argument);
        } else {
            Object* object = *static_cast<Object* const*>(argument);
            return object == nullptr ? nullptr : dynamic_cast<Value>(object);
        }
    }
};

// The arity of a member function, and its one parameter; -1 for any other shape.
template <class M>
struct MethodSignature {
    static constexpr int arity = -1;
};
#define SMELTRY_METHOD_SIGNATURE(QUALIFIERS)         \
    template <class R, class C>                      \
    struct MethodSignature<R (C::*)() QUALIFIERS> {  \
        static constexpr int arity = 0;              \
    };                                               \
    template <class R, class C, class A>             \
    struct MethodSignature<R (C::*)(A) QUALIFIERS> { \
        static constexpr int arity = 1;              \
        using Argument = A;                          \
    };
SMELTRY_METHOD_SIGNATURE()
SMELTRY_METHOD_SIGNATURE(const)
SMELTRY_METHOD_SIGNATURE(noexcept)
SMELTRY_METHOD_SIGNATURE(const noexcept)
#undef SMELTRY_METHOD_SIGNATURE

}  // namespace detail
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

// What a type's static Describe is handed: it lists the type's own fields in declaration order.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A serialised field.
    template <class M>
    FieldBuilder Field(std::string name, M T::*member) {
        FieldInfo& f = AddField(std::move(name), member);
        f.serialized = true;
        return FieldBuilder(f);
    }

    // A field the dependency container fills. It must be a Ref<U> for a class or interface U.
    template <class U>
    FieldBuilder Inject(std::string name, Ref<U> T::*member) {
        FieldInfo& f = AddField(std::move(name), member);
        f.inject = true;
        f.type = TypeKey::Of<U>();
        return FieldBuilder(f);
    }

    // A property with a getter, and a setter when one is given; the setter takes the getter's type.
    template <class R>
    MemberBuilder<PropertyInfo> Property(std::string name, R (T::*getter)() const) {
        return MemberBuilder<PropertyInfo>(AddProperty<std::remove_cvref_t<R>>(std::move(name), getter));
    }
    template <class R, class V>
    MemberBuilder<PropertyInfo> Property(std::string name, R (T::*getter)() const, void (T::*setter)(V)) {
        using P = std::remove_cvref_t<R>;
        static_assert(std::is_same_v<std::remove_cvref_t<V>, P>, "the setter takes the getter's type");
        PropertyInfo& p = AddProperty<P>(std::move(name), getter);
        p.set = [setter](void* obj, const std::any& value) {
            if (const P* typed = std::any_cast<P>(&value)) {
                (static_cast<T*>(obj)->*setter)(*typed);
                return true;
            }
            // Another box the property's type takes (an engine object for a Ref).
            if constexpr (std::is_default_constructible_v<P>) {
                const ValueType& type = ValueTypeOf<P>();
                P converted{};
                if (type.unbox != nullptr && type.unbox(&converted, value)) {
                    (static_cast<T*>(obj)->*setter)(converted);
                    return true;
                }
            }
            return false;
        };
        return MemberBuilder<PropertyInfo>(p);
    }

    // A read-only property shown by the debug inspector; its getter must be cheap and change nothing.
    template <class R>
    MemberBuilder<PropertyInfo> DisplayProperty(std::string name, R (T::*getter)() const) {
        using P = std::remove_cvref_t<R>;
        PropertyInfo& p = AddProperty<P>(std::move(name), getter);
        p.display = true;
        p.read = [getter](const void* obj, const std::function<void(const void*)>& visit) {
            const P value((static_cast<const T*>(obj)->*getter)());
            visit(&value);
        };
        return MemberBuilder<PropertyInfo>(p);
    }
    // One that takes an index (an element of a collection): listed with its mark, never read.
    template <class R, class I>
    MemberBuilder<PropertyInfo> DisplayProperty(std::string name, R (T::*)(I) const) {
        PropertyInfo p;
        p.name = std::move(name);
        p.value = &ValueTypeOf<std::remove_cvref_t<R>>();
        p.display = true;
        p.indexParameters = 1;
        info_.properties.push_back(std::move(p));
        return MemberBuilder<PropertyInfo>(info_.properties.back());
    }

    // An event (an On... multicast callback) or a method, listed by name.
    template <class E>
    MemberBuilder<EventInfo> Event(std::string name, E T::*) {
        info_.events.push_back(EventInfo{std::move(name)});
        return MemberBuilder<EventInfo>(info_.events.back());
    }
    // A method is always listed; content may also bind calls to it by name (event lists, timeline
    // signals) when it belongs to an engine object and takes nothing, or one bool, integer, float,
    // std::string or object pointer (a result is dropped).
    // The formatter (clang-format 14) breaks requires-clauses apart.
    // clang-format off
    template <class M>
        requires std::is_member_function_pointer_v<M>
    MemberBuilder<MethodInfo> Method(std::string name, M method) {
        // clang-format on
        MethodInfo& m = info_.methods.emplace_back();
        m.name = std::move(name);
        using Signature = detail::MethodSignature<M>;
        if constexpr (std::is_base_of_v<Object, T>) {
            if constexpr (Signature::arity == 0) {
                Bind(m, MethodParameter::None, TypeKey{},
                     [method](T& self, const void*) { (self.*method)(); });
            } else if constexpr (Signature::arity == 1) {
                using Argument = detail::MethodArgument<typename Signature::Argument>;
                if constexpr (Argument::kind != MethodParameter::None) {
                    TypeKey objectType;
                    if constexpr (Argument::kind == MethodParameter::Object) {
                        objectType =
                            TypeKey::Of<std::remove_cv_t<std::remove_pointer_t<typename Argument::Value>>>();
                    }
                    Bind(m, Argument::kind, std::move(objectType), [method](T& self, const void* argument) {
                        (self.*method)(Argument::From(argument));
                    });
                }
            }
        }
        return MemberBuilder<MethodInfo>(m);
    }

    // A class-level mark (for example, that scene-wide injection passes the type over).
    template <class A>
    void Attribute() {
        info_.attributes.emplace_back(typeid(A));
    }

  private:
    template <class P, class G>
    PropertyInfo& AddProperty(std::string name, G getter) {
        PropertyInfo p;
        p.name = std::move(name);
        p.value = &ValueTypeOf<P>();
        p.get = [getter](const void* obj) { return std::any(P((static_cast<const T*>(obj)->*getter)())); };
        info_.properties.push_back(std::move(p));
        return info_.properties.back();
    }

    template <class F>
    static void Bind(MethodInfo& m, MethodParameter parameter, TypeKey objectType, F call) {
        m.parameter = parameter;
        m.objectType = std::move(objectType);
        m.invoke = [call](Object& self, const void* argument) {
            if (auto* typed = dynamic_cast<T*>(&self)) call(*typed, argument);
        };
    }

    template <class M>
    FieldInfo& AddField(std::string name, M T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = TypeKey::Of<M>();
        f.value = &ValueTypeOf<M>();
        f.address = [member](void* obj) -> void* { return &(static_cast<T*>(obj)->*member); };
        if constexpr (IsRef<M>::value && std::is_base_of_v<Object, T>) {
            using U = typename IsRef<M>::Target;
            f.setReference = [member](Object* owner, Object* value) {
                auto* self = dynamic_cast<T*>(owner);
                if (self == nullptr) return;
                U* target = nullptr;
                if (value != nullptr) {
                    if constexpr (std::is_polymorphic_v<U>) {
                        target = dynamic_cast<U*>(value);
                    }
                }
                self->*member = Ref<U>(target);
            };
            f.getReference = [member](Object* owner) -> Object* {
                auto* self = dynamic_cast<T*>(owner);
                if (self == nullptr) return nullptr;
                U* target = (self->*member).Get();
                if (target == nullptr) return nullptr;
                if constexpr (std::is_base_of_v<Object, U>) {
                    return target;
                } else {
                    return dynamic_cast<Object*>(target);
                }
            };
        }
        info_.fields.push_back(std::move(f));
        return info_.fields.back();
    }

    TypeInfo& info_;
};

template <class T>
concept Describable = requires(TypeBuilder<T>& b) {
    T::Describe(b);
};

template <class T>
concept DeclaresBase = requires {
    typename T::SmeltryBase;
};

// The one registry of type metadata. Types are registered by explicit calls, one registration
// function per room, called in a fixed order at start-up: that order is the order in which types
// are enumerated. A base type is registered before the types that derive from it.
class TypeRegistry {
  public:
    static TypeRegistry& Instance();

    // Registers T (and, first, its declared base) once; later calls return the same record.
    template <class T>
    const TypeInfo& Register() {
        static_assert(!InheritsTypeNameOnly<T>,
                      "a registered type declares no SMELTRY_TYPE of its own: add one to its class body");
        if (const TypeInfo* existing = Find(typeid(T))) return *existing;
        const TypeInfo* base = nullptr;
        if constexpr (DeclaresBase<T>) {
            using B = typename T::SmeltryBase;
            if constexpr (!std::is_void_v<B> && !std::is_same_v<B, T>) base = &Register<B>();
        }
        auto upcast = UpcastFunction<T>();
        auto info = std::make_unique<TypeInfo>();
        info->name = TypeNameOf<T>();
        info->type = typeid(T);
        info->base = base;
        info->upcast = upcast;
        info->isObject = std::is_base_of_v<Object, T>;
        info->isComponent = std::is_base_of_v<Cogwork, T> && !std::is_same_v<Cogwork, T>;
        info->throwAsPointer = [](void* p) { throw static_cast<T*>(p); };
        // The formatter (clang-format 14) spaces `T& t` in requires-expressions.
        // clang-format off
        if constexpr (requires(T& t) { t.OnAfterDeserialize(); }) {
            info->afterLoad = [](void* p) { static_cast<T*>(p)->OnAfterDeserialize(); };
        }
        if constexpr (requires(T& t) { t.OnBeforeSerialize(); }) {
            info->beforeSave = [](void* p) { static_cast<T*>(p)->OnBeforeSerialize(); };
        }
        if constexpr (requires(T& t) { t.OnContentLoaded(); }) {
            info->contentLoaded = [](void* p) { static_cast<T*>(p)->OnContentLoaded(); };
        }
        // clang-format on
        if constexpr (std::is_base_of_v<Object, T>) {
            info->accepts = [](const Object* o) {
                return o != nullptr && dynamic_cast<const T*>(o) != nullptr;
            };
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
                info->createObject = [] { return std::unique_ptr<Object>(new T()); };
            }
        } else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info->createRecord = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        }
        if constexpr (Describable<T>) {
            TypeBuilder<T> builder(*info);
            T::Describe(builder);
        }
        return Add(std::move(info));
    }

    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* FindByName(const std::string& name) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(typeid(T));
    }
    // The registered record of an object's run-time type, or null.
    const TypeInfo* TypeOf(const Object& object) const { return Find(typeid(object)); }

    // Every registered type in registration order.
    const std::vector<const TypeInfo*>& Types() const { return order_; }
    // Registered script-component types, in registration order.
    std::vector<const TypeInfo*> ComponentTypes() const;

    // Enumerations register the names their values print as.
    // The formatter (clang-format 14) breaks requires-clauses apart.
    // clang-format off
    template <class E>
        requires std::is_enum_v<E>
    void RegisterEnum(std::vector<std::pair<E, std::string>> names) {
        auto& table = enumNames_[typeid(E)];
        table.clear();
        for (auto& [value, name] : names) table.emplace_back(static_cast<long long>(value), std::move(name));
    }
    template <class E>
        requires std::is_enum_v<E>
    std::string EnumName(E value) const {
        return EnumName(typeid(E), static_cast<long long>(value));
    }
    // clang-format on
    std::string EnumName(std::type_index type, long long value) const;
    bool TryParseEnum(std::type_index type, const std::string& name, long long& value) const;

  private:
    template <class T>
    static auto UpcastFunction() -> void* (*)(void*) {
        if constexpr (DeclaresBase<T>) {
            using B = typename T::SmeltryBase;
            if constexpr (!std::is_void_v<B> && !std::is_same_v<B, T>) {
                return [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
            }
        }
        return nullptr;
    }

    const TypeInfo& Add(std::unique_ptr<TypeInfo> info);

    std::vector<std::unique_ptr<TypeInfo>> storage_;
    std::vector<const TypeInfo*> order_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
    std::unordered_map<std::string, const TypeInfo*> byName_;
    std::unordered_map<std::type_index, std::vector<std::pair<long long, std::string>>> enumNames_;
};

}  // namespace Smeltry
