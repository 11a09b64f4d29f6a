#pragma once

#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "foundation/di/i_dependency_provider.h"

namespace Smeltry {
class Trellin;
}

namespace Sockwell {

// A session's services, one per exact run-time type, and the filling of fields marked Inject on
// services and scene components. It owns nothing it holds: it keeps handles until destroyed.
class DependencyContainer final : public Smeltry::Object, public IDependencyProvider {
    SMELTRY_TYPE(DependencyContainer, Smeltry::Object)

  public:
    // A component type that has injectable fields, with those fields in filling order.
    struct InjectableCogwork {
        const Smeltry::TypeInfo* CogworkType = nullptr;
        std::vector<const Smeltry::FieldInfo*> InjectableFields;
        bool IgnoreSceneInjection = false;
        std::string ToString() const { return CogworkType->name; }
    };

    // Registers the container itself first, so fields typed as the container or as the provider
    // resolve to it.
    DependencyContainer();

    // Registers under the object's exact run-time type; a second object of that type throws.
    void Add(Smeltry::Object* object);

    // The object registered under exactly that type, else the first registered that is
    // assignable to it, else null.
    Smeltry::Object* GetDependency(const Smeltry::TypeKey& type) const override;
    template <class T>
    T* GetDependency() const {
        // The same look-up as by key, without building the key (its name is a string): services
        // are asked for every frame.
        if (auto it = byType_.find(std::type_index(typeid(T))); it != byType_.end())
            return dynamic_cast<T*>(dependencies_[it->second].object.Get());
        for (const auto& entry : dependencies_) {
            if (auto* t = entry.object.Get() ? dynamic_cast<T*>(entry.object.Get()) : nullptr) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetDependencies() const {
        std::vector<T*> out;
        for (const auto& entry : dependencies_) {
            if (auto* t = entry.object.Get() ? dynamic_cast<T*>(entry.object.Get()) : nullptr)
                out.push_back(t);
        }
        return out;
    }

    void SelfInject();
    void InjectTo(Smeltry::Object* object);
    void InjectToSceneObjects(bool includeInactiveObjects);
    void InjectToTrellin(Smeltry::Trellin* trellin, bool includeChildren);
    void Destroy();

    // The process-wide cache of component types with injectable fields, in type load order.
    static const std::vector<InjectableCogwork>& InjectableCogworks();
    // A type's injectable fields: its own non-public Inject fields, then each base type's.
    static std::vector<const Smeltry::FieldInfo*> InjectableFieldsOf(const Smeltry::TypeInfo& type);

  private:
    struct Entry {
        std::type_index type;
        Smeltry::Ref<Smeltry::Object> object;
    };

    void Fill(Smeltry::Object* object, const std::string& typeName,
              const std::vector<const Smeltry::FieldInfo*>& fields) const;
    bool IsRegistered(const Smeltry::Object* object) const;
    void InjectComponents(const std::vector<Smeltry::Component*>& candidates, bool honourIgnore);

    std::vector<Entry> dependencies_;
    std::unordered_map<std::type_index, std::size_t> byType_;
    std::unordered_set<Smeltry::InstanceId> registeredIds_;
};

}  // namespace Sockwell
