#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/object/exceptions.h"
#include "engine/object/object.h"
#include "engine/reflect/type_registry.h"

namespace Tarsk::Utils::Reflection {

// One value met while walking an object graph: a described record (by value or shared), an engine
// object reached through a handle, or a plain value (number, text, vector...).
struct ObjectView {
    void* address = nullptr;                    // the most-derived object for records and objects
    const Smeltry::ValueType* value = nullptr;  // how the field or element is declared
    const Smeltry::TypeInfo* type = nullptr;    // registered run-time type; null for plain values
    Smeltry::Object* object = nullptr;          // set for engine objects

    bool IsNull() const { return address == nullptr; }
    // The readable name of the value's run-time type.
    std::string TypeName() const;
    // The value as a T, or null when it is not one.
    template <class T>
    T* As() const;
};

// A field as the walk met it: its description and the registered type that declares it.
struct FieldRef {
    const Smeltry::FieldInfo* info = nullptr;
    const Smeltry::TypeInfo* declaringType = nullptr;
    const std::string& Name() const { return info->name; }
};

// A property, event or method as the queries hand it out, with the registered type that declares it.
template <class Info>
struct DescribedMember {
    const Info* info = nullptr;
    const Smeltry::TypeInfo* declaringType = nullptr;
    const std::string& Name() const { return info->name; }
};
using PropertyRef = DescribedMember<Smeltry::PropertyInfo>;
using EventRef = DescribedMember<Smeltry::EventInfo>;
using MethodRef = DescribedMember<Smeltry::MethodInfo>;

enum class MemberKind { Field, Property, Event, Method };

// Any member: which kind it is and the description of that kind. A default one is the null member.
struct MemberRef {
    MemberKind kind = MemberKind::Field;
    const void* info = nullptr;
    const Smeltry::TypeInfo* declaringType = nullptr;

    MemberRef() = default;
    MemberRef(const FieldRef& f) : kind(MemberKind::Field), info(f.info), declaringType(f.declaringType) {}
    MemberRef(const PropertyRef& p)
        : kind(MemberKind::Property), info(p.info), declaringType(p.declaringType) {}
    MemberRef(const EventRef& e) : kind(MemberKind::Event), info(e.info), declaringType(e.declaringType) {}
    MemberRef(const MethodRef& m) : kind(MemberKind::Method), info(m.info), declaringType(m.declaringType) {}

    bool IsNull() const { return info == nullptr; }
    const std::string& Name() const;
    Smeltry::FieldAccess Access() const;
    FieldRef AsField() const;
    PropertyRef AsProperty() const;
    EventRef AsEvent() const;
    MethodRef AsMethod() const;
};

// Which members a query takes. Every member a type describes is an instance member, so a query
// without Instance, or for Static members, finds none.
enum class BindingFlags : std::uint32_t {
    Default = 0,
    Instance = 4,
    Static = 8,
    Public = 16,
    NonPublic = 32
};
constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(BindingFlags flags, BindingFlags flag) {
    return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(flag)) != 0;
}

template <class T>
struct TraversalResult {
    ObjectView ParentObject;  // the object whose field led to the find
    FieldRef Field;
    ObjectView CurrentObject;  // the field's value, or one element of a collection field
    T* Result = nullptr;

    std::string ToString() const {
        return "(" + CurrentObject.TypeName() + ") from " + Field.declaringType->name + "." + Field.Name();
    }
};

template <class T>
class ITraversalResultGatherer {
  public:
    virtual ~ITraversalResultGatherer() = default;
    virtual const ObjectView& ParentObject() const = 0;
    virtual const ObjectView& CurrentObject() const = 0;
    virtual const FieldRef& Field() const = 0;
    virtual void AddResult(T* result) = 0;
    virtual void AddResults(const std::vector<T*>& results) = 0;
};

template <class T>
using GatherFunction = std::function<void(ITraversalResultGatherer<T>&)>;

// Type and field queries over the type registry, and the object-graph walk the save loader uses to
// find every record implementing an interface.
class ReflectionUtils {
  public:
    template <class T>
    class TraversalResultGatherer final : public ITraversalResultGatherer<T> {
      public:
        TraversalResultGatherer(const ObjectView& parent, const FieldRef& field, const ObjectView& current)
            : parent_(parent), current_(current), field_(field) {}

        bool AnyResults = false;
        std::vector<TraversalResult<T>> Results;

        const ObjectView& ParentObject() const override { return parent_; }
        const ObjectView& CurrentObject() const override { return current_; }
        const FieldRef& Field() const override { return field_; }
        void AddResult(T* result) override {
            AnyResults = true;
            Results.push_back(TraversalResult<T>{parent_, field_, current_, result});
        }
        void AddResults(const std::vector<T*>& results) override {
            for (T* r : results) AddResult(r);
        }

      private:
        ObjectView parent_;
        ObjectView current_;
        FieldRef field_;
    };

    // Walks everything below `target` and returns what `gather` added, in visiting order. Every
    // reference is reported, so an object held by two fields is found twice, but each object's own
    // fields are walked once, so cycles end. A map's entries are key/value pairs, which are plain
    // values: they are neither reported nor walked.
    template <class T, class R>
    static std::vector<TraversalResult<T>> TraverseObject(R* target, const GatherFunction<T>& gather) {
        if (target == nullptr) throw Smeltry::ArgumentNullException("targetObject");
        std::vector<TraversalResult<T>> results;
        Walk(RootView(target),
             [&](const ObjectView& parent, const FieldRef& field, const ObjectView& current) {
                 TraversalResultGatherer<T> gatherer(parent, field, current);
                 gather(gatherer);
                 if (gatherer.AnyResults) {
                     for (auto& r : gatherer.Results) results.push_back(std::move(r));
                 }
             });
        return results;
    }
    template <class T, class R>
    static std::vector<TraversalResult<T>> TraverseObject(const std::shared_ptr<R>& target,
                                                          const GatherFunction<T>& gather) {
        return TraverseObject<T>(target.get(), gather);
    }

    // The same walk, keeping every value that is a T.
    template <class T, class R>
    static std::vector<TraversalResult<T>> TraverseObjectAndFindObjectsOfType(R* target) {
        return TraverseObject<T>(target, GatherFunction<T>([](ITraversalResultGatherer<T>& g) {
                                     if (T* found = g.CurrentObject().template As<T>()) g.AddResult(found);
                                 }));
    }
    template <class T, class R>
    static std::vector<TraversalResult<T>> TraverseObjectAndFindObjectsOfType(
        const std::shared_ptr<R>& target) {
        return TraverseObjectAndFindObjectsOfType<T>(target.get());
    }

    // Queries. A type's hierarchy is the type itself and then each base, nearest first; the
    // members of the levels come in that order.
    static std::vector<FieldRef> GetAllFields(const Smeltry::TypeInfo& type);
    static std::vector<FieldRef> GetAllFields(const Smeltry::TypeInfo& type, BindingFlags flags);
    static std::vector<PropertyRef> GetAllProperties(const Smeltry::TypeInfo& type, BindingFlags flags);
    static std::vector<EventRef> GetAllEvents(const Smeltry::TypeInfo& type, BindingFlags flags);
    static std::vector<MethodRef> GetAllMethods(const Smeltry::TypeInfo& type, BindingFlags flags);
    // Each level's fields, properties, events and methods, in that order.
    static std::vector<MemberRef> GetAllMembers(const Smeltry::TypeInfo& type, BindingFlags flags);
    // The members of kind M (FieldRef, PropertyRef, EventRef, MethodRef, or MemberRef for all).
    template <class M>
    static std::vector<M> GetAllMembers(const Smeltry::TypeInfo& type, BindingFlags flags) {
        std::vector<M> out;
        for (const MemberRef& member : GetAllMembers(type, flags)) {
            if constexpr (std::is_same_v<M, MemberRef>) {
                out.push_back(member);
            } else if constexpr (std::is_same_v<M, FieldRef>) {
                if (member.kind == MemberKind::Field) out.push_back(member.AsField());
            } else if constexpr (std::is_same_v<M, PropertyRef>) {
                if (member.kind == MemberKind::Property) out.push_back(member.AsProperty());
            } else if constexpr (std::is_same_v<M, EventRef>) {
                if (member.kind == MemberKind::Event) out.push_back(member.AsEvent());
            } else {
                static_assert(std::is_same_v<M, MethodRef>, "a member kind");
                if (member.kind == MemberKind::Method) out.push_back(member.AsMethod());
            }
        }
        return out;
    }
    // The walker behind them: `perType` gives one level's members.
    template <class M>
    static std::vector<M> GetAllMembers(
        const Smeltry::TypeInfo& type,
        const std::function<std::vector<M>(const Smeltry::TypeInfo&)>& perType) {
        std::vector<M> out;
        for (const Smeltry::TypeInfo* t = &type; t != nullptr; t = t->base) {
            for (M& m : perType(*t)) out.push_back(std::move(m));
        }
        return out;
    }
    // Types with at least one private or protected instance member of kind M that the predicate
    // accepts (the second form is also told the type).
    template <class M>
    static std::vector<const Smeltry::TypeInfo*> GetAllTypesContainingMembers(
        const std::function<bool(const M&)>& predicate) {
        return GetAllTypesContainingMembers<M>(std::function<bool(const Smeltry::TypeInfo&, const M&)>(
            [&predicate](const Smeltry::TypeInfo&, const M& member) { return predicate(member); }));
    }
    template <class M>
    static std::vector<const Smeltry::TypeInfo*> GetAllTypesContainingMembers(
        const std::function<bool(const Smeltry::TypeInfo&, const M&)>& predicate) {
        std::vector<const Smeltry::TypeInfo*> out;
        for (const Smeltry::TypeInfo* t : GetAllTypes()) {
            for (const M& member : GetAllMembers<M>(*t, BindingFlags::Instance | BindingFlags::NonPublic)) {
                if (predicate(*t, member)) {
                    out.push_back(t);
                    break;
                }
            }
        }
        return out;
    }

    // The value of a field or property of `target`, boxed (a described record held by value comes
    // as a pointer to it). Throws ArgumentNullException ("memberInfo", "targetObject") and
    // ArgumentException for a member that is neither, or that `target` does not have.
    template <class R>
    static std::any GetValue(const MemberRef& member, R* target) {
        if (member.IsNull()) throw Smeltry::ArgumentNullException("memberInfo");
        if (target == nullptr) throw Smeltry::ArgumentNullException("targetObject");
        return ReadMember(member, RootView(target));
    }
    // As GetValue, false instead of throwing.
    template <class R>
    static bool TryGetValue(const MemberRef& member, R* target, std::any& value) {
        value.reset();
        if (member.IsNull() || target == nullptr) return false;
        if (member.kind != MemberKind::Field && member.kind != MemberKind::Property) return false;
        try {
            value = ReadMember(member, RootView(target));
        } catch (const Smeltry::ArgumentException&) {
            return false;
        }
        return true;
    }
    // For a field or property declared as exactly V: the value as a V.
    template <class V, class R>
    static bool TryGetValue(const MemberRef& member, R* target, V& value) {
        const Smeltry::ValueType* declared = DeclaredValue(member);
        if (declared == nullptr || declared->type != std::type_index(typeid(V))) return false;
        std::any boxed;
        if (!TryGetValue(member, target, boxed)) return false;
        const V* typed = std::any_cast<V>(&boxed);
        if (typed == nullptr) return false;
        value = *typed;
        return true;
    }

    // Sets the first field (or property) of the hierarchy with that name. The value's own type
    // must be the member's (a reference also takes an engine object it accepts); an empty value
    // has no type to test and is refused as a null argument.
    template <class R>
    static void SetField(R* target, const std::string& fieldName, const std::any& value) {
        if (target == nullptr) throw Smeltry::ArgumentNullException("targetObject");
        WriteField(RootView(target), fieldName, value);
    }
    template <class R>
    static void SetProperty(R* target, const std::string& propertyName, const std::any& value) {
        if (target == nullptr) throw Smeltry::ArgumentNullException("targetObject");
        WriteProperty(RootView(target), propertyName, value);
    }
    // The fields a loader reads: public ones when asked for, and every serialised one.
    static std::vector<FieldRef> GetAllSerializedFields(const Smeltry::TypeInfo& type, bool includePublic);
    static const std::vector<const Smeltry::TypeInfo*>& GetAllTypes();
    // Every registered type deriving from `type`, the type itself included.
    static std::vector<const Smeltry::TypeInfo*> GetAllTypesExtending(const Smeltry::TypeInfo& type);
    template <class T>
    static std::vector<const Smeltry::TypeInfo*> GetAllTypesExtending() {
        const Smeltry::TypeInfo* t = Smeltry::TypeRegistry::Instance().Find<T>();
        return t ? GetAllTypesExtending(*t) : std::vector<const Smeltry::TypeInfo*>{};
    }
    static std::vector<const Smeltry::TypeInfo*> GetAllCogworkTypes();
    static bool InheritsOrImplements(const Smeltry::TypeInfo& type, const Smeltry::TypeInfo& other) {
        return type.DerivesFrom(other);
    }
    // Attributes count when any level of the hierarchy carries them.
    template <class A>
    static bool HasAttribute(const Smeltry::TypeInfo& type) {
        for (const Smeltry::TypeInfo* t = &type; t != nullptr; t = t->base) {
            if (t->HasAttribute<A>()) return true;
        }
        return false;
    }
    template <class A>
    static std::vector<const Smeltry::TypeInfo*> GetAllTypesWithAttribute() {
        std::vector<const Smeltry::TypeInfo*> out;
        for (const Smeltry::TypeInfo* t : GetAllTypes()) {
            if (HasAttribute<A>(*t)) out.push_back(t);
        }
        return out;
    }
    template <class A>
    static std::vector<const Smeltry::TypeInfo*> GetAllCogworkTypesWithAttribute() {
        std::vector<const Smeltry::TypeInfo*> out;
        for (const Smeltry::TypeInfo* t : GetAllCogworkTypes()) {
            if (HasAttribute<A>(*t)) out.push_back(t);
        }
        return out;
    }

    using Visit =
        std::function<void(const ObjectView& parent, const FieldRef& field, const ObjectView& current)>;
    // The walk behind TraverseObject: calls `visit` for every non-null value below `root`.
    static void Walk(const ObjectView& root, const Visit& visit);

  private:
    static const Smeltry::ValueType* DeclaredValue(const MemberRef& member);
    static std::any ReadMember(const MemberRef& member, const ObjectView& target);
    static void WriteField(const ObjectView& target, const std::string& name, const std::any& value);
    static void WriteProperty(const ObjectView& target, const std::string& name, const std::any& value);

    template <class R>
    static ObjectView RootView(R* target) {
        ObjectView view;
        auto& registry = Smeltry::TypeRegistry::Instance();
        if constexpr (std::is_base_of_v<Smeltry::Object, R>) {
            view.object = target;
            view.address = dynamic_cast<void*>(target);
            view.type = registry.TypeOf(*target);
        } else if constexpr (std::is_polymorphic_v<R>) {
            view.address = dynamic_cast<void*>(target);
            view.type = registry.Find(typeid(*target));
        } else {
            view.address = target;
            view.type = registry.Find(typeid(R));
        }
        if (view.type == nullptr) {
            throw Smeltry::ArgumentException(Smeltry::TypeNameOf<R>() + " is not a registered type");
        }
        return view;
    }
};

template <class T>
T* ObjectView::As() const {
    if (object != nullptr) {
        if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<T*>(object);
        } else {
            return nullptr;
        }
    }
    if (address == nullptr) return nullptr;
    if (type == nullptr) {
        return value != nullptr && value->type == std::type_index(typeid(T)) ? static_cast<T*>(address)
                                                                             : nullptr;
    }
    if (const Smeltry::TypeInfo* target = Smeltry::TypeRegistry::Instance().Find<T>()) {
        if (void* sub = Smeltry::detail::UpcastTo(*type, address, *target)) return static_cast<T*>(sub);
    }
    if (type->throwAsPointer != nullptr) {
        // The registry throws the record as its own type; the catch clause converts it to any public
        // base, interfaces included.
        try {
            type->throwAsPointer(address);
        } catch (T* found) {
            return found;
        } catch (...) {
        }
    }
    return nullptr;
}

}  // namespace Tarsk::Utils::Reflection
