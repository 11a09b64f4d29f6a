#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/reflect/type_registry.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/object.h"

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

    // Queries. A type's hierarchy is the type itself and then each base, nearest first.
    static std::vector<FieldRef> GetAllFields(const Smeltry::TypeInfo& type);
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
