/*
 * Resolves services by type and writes them into the reflected fields of services and components.
 * Three stores are filled and emptied together: the ordered entries, the index by exact type and
 * the set of instance ids. Services are injected straight from their type record, components
 * through a process-wide cache of injectable types; both ways end in Fill, then the completion
 * call. Fields are resolved at that moment, so services belong in the container before injection
 * runs.
 */
#include "foundation/di/dependency_container.h"

#include <fmt/format.h>

#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/trellin.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "foundation/di/ignore_scene_injection.h"

namespace Sockwell {

using Smeltry::Object;

namespace {

void NotifyComplete(Object* object) {
    if (auto* handler = dynamic_cast<IDependencyInjectionCompleteHandler*>(object)) {
        handler->HandleDependencyInjectionComplete();
    }
}

// byType holds positions in records, not pointers, so growth of the vector cannot invalidate it.
// scannedTypes counts the registry entries looked at, including those passed over: five types of
// which two qualify leave it at 5 with two records.
struct CogworkCache {
    std::vector<DependencyContainer::InjectableCogwork> records;
    std::unordered_map<std::type_index, std::size_t> byType;
    std::size_t scannedTypes = 0;
};

CogworkCache& Cache() {
    static CogworkCache cache;
    auto& types = Smeltry::TypeRegistry::Instance().Types();
    // Registration only ever appends, so scanning what was added since the last use gives the
    // same records, in the same order, as one scan after every registration.
    for (; cache.scannedTypes < types.size(); ++cache.scannedTypes) {
        const Smeltry::TypeInfo* type = types[cache.scannedTypes];
        if (!type->isComponent) continue;
        auto fields = DependencyContainer::InjectableFieldsOf(*type);
        if (fields.empty()) continue;
        cache.byType.emplace(type->type, cache.records.size());
        cache.records.push_back({type, std::move(fields), type->HasAttribute<IgnoreSceneInjection>()});
    }
    return cache;
}

}  // namespace

DependencyContainer::DependencyContainer() {
    Add(this);
}

// Both checks come before the first change, so a refused call leaves the container as it was.
void DependencyContainer::Add(Object* object) {
    if (object == nullptr) throw Smeltry::ArgumentNullException("obj");
    const std::type_index type(typeid(*object));
    if (byType_.count(type) != 0) {
        throw Smeltry::InvalidOperationException(
            "Object of this type already exists in the dependency container");
    }
    byType_.emplace(type, dependencies_.size());
    dependencies_.push_back({type, Smeltry::Ref<Object>(object)});
    registeredIds_.insert(object->GetInstanceID());
}

Object* DependencyContainer::GetDependency(const Smeltry::TypeKey& type) const {
    // An exact match settles the answer: if that object has been destroyed the result is null,
    // with no search for an assignable one.
    if (auto it = byType_.find(type.type); it != byType_.end()) return dependencies_[it->second].object.Get();
    for (const auto& entry : dependencies_) {
        Object* candidate = entry.object.Get();
        if (candidate != nullptr && type.Accepts(candidate)) return candidate;
    }
    return nullptr;
}

// Walks from the type up its base chain and stops short of Object. The pointers lead into the
// registry's own records, so they are valid only while those stay in place.
std::vector<const Smeltry::FieldInfo*> DependencyContainer::InjectableFieldsOf(
    const Smeltry::TypeInfo& type) {
    std::vector<const Smeltry::FieldInfo*> fields;
    for (const Smeltry::TypeInfo* t = &type; t != nullptr && t->type != typeid(Object); t = t->base) {
        for (const auto& field : t->fields) {
            if (field.inject && field.access != Smeltry::FieldAccess::Public) fields.push_back(&field);
        }
    }
    return fields;
}

const std::vector<DependencyContainer::InjectableCogwork>& DependencyContainer::InjectableCogworks() {
    return Cache().records;
}

void DependencyContainer::Fill(Object* object, const std::string& typeName,
                               const std::vector<const Smeltry::FieldInfo*>& fields) const {
    for (const Smeltry::FieldInfo* field : fields) {
        Object* dependency = GetDependency(field->type);
        if (dependency == nullptr) {
            Smeltry::Debug::LogWarning(
                fmt::format("Unmet dependency for {0}.{1} ({2})", typeName, field->name, field->type.name));
        }
        // Written even when null, so a field does not keep a service from an earlier injection.
        field->setReference(object, dependency);
    }
}

bool DependencyContainer::IsRegistered(const Object* object) const {
    return registeredIds_.count(object->GetInstanceID()) != 0;
}

// The size is read again on each pass, so a service added by a handler is injected in the same
// run; services already filled are not revisited.
void DependencyContainer::SelfInject() {
    // By index: a completion handler may register further services.
    for (std::size_t i = 0; i < dependencies_.size(); ++i) {
        if (Object* object = dependencies_[i].object.Get()) InjectTo(object);
    }
}

void DependencyContainer::InjectTo(Object* object) {
    if (object == nullptr) throw Smeltry::ArgumentNullException("obj");
    const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().TypeOf(*object);
    if (type == nullptr) {
        Smeltry::Debug::LogWarning("Type " + Smeltry::DemangledName(typeid(*object)) +
                                   " is not registered; its fields cannot be injected");
    } else {
        Fill(object, type->name, InjectableFieldsOf(*type));
    }
    // Reached even when the type is unregistered and no field could be filled.
    NotifyComplete(object);
}

void DependencyContainer::InjectComponents(const std::vector<Smeltry::Component*>& candidates,
                                           bool honourIgnore) {
    const CogworkCache& cache = Cache();
    // Each component is filled by the record of its own exact type, records in cache order and,
    // within a record, components in the engine's query order.
    std::vector<std::vector<Smeltry::Ref<Smeltry::Component>>> buckets(cache.records.size());
    for (Smeltry::Component* c : candidates) {
        // The look-up is by exact type: a component whose own type has no record is passed over
        // even if its base has one. Registered services are left out because they are injected as
        // services.
        auto it = cache.byType.find(typeid(*c));
        if (it == cache.byType.end() || IsRegistered(c)) continue;
        buckets[it->second].emplace_back(c);
    }
    for (std::size_t r = 0; r < cache.records.size(); ++r) {
        const InjectableCogwork& record = cache.records[r];
        if (honourIgnore && record.IgnoreSceneInjection) continue;
        for (const auto& ref : buckets[r]) {
            Smeltry::Component* c = ref.Get();
            if (c == nullptr) continue;  // destroyed by an earlier completion handler
            Fill(c, record.CogworkType->name, record.InjectableFields);
            NotifyComplete(c);
        }
    }
}

void DependencyContainer::InjectToSceneObjects(bool includeInactiveObjects) {
    // Collecting first keeps completion handlers, which may create or destroy objects, from
    // running in the middle of the engine's walk.
    std::vector<Smeltry::Component*> candidates;
    Smeltry::ForEachLoadedComponent(includeInactiveObjects,
                                    [&candidates](Smeltry::Component* c) { candidates.push_back(c); });
    InjectComponents(candidates, true);
}

void DependencyContainer::InjectToTrellin(Smeltry::Trellin* trellin, bool includeChildren) {
    if (trellin == nullptr) throw Smeltry::ArgumentNullException("go");
    const auto candidates = includeChildren ? trellin->GetComponentsInChildren<Smeltry::Component>(false)
                                            : trellin->GetComponents<Smeltry::Component>();
    // A direct request fills types marked IgnoreSceneInjection too.
    InjectComponents(candidates, false);
}

// Handlers run while the registrations still stand, so they can still look up services. Clearing
// removes the container's own entry too, and nothing here adds it back.
void DependencyContainer::Destroy() {
    for (std::size_t i = 0; i < dependencies_.size(); ++i) {
        Object* object = dependencies_[i].object.Get();
        if (auto* handler = object ? dynamic_cast<IDependencyDestructionHandler*>(object) : nullptr) {
            handler->HandleDependenciesDestroyed();
        }
    }
    dependencies_.clear();
    byType_.clear();
    registeredIds_.clear();
}

}  // namespace Sockwell
