#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_key.h"
#include "engine/scene/component.h"

namespace Grimhollow::Utils::GuidReference {

// The process-wide table of components that objects in other scenes point at by GUID. A scene's
// GuidReferenceComponent adds its targets when it is created and removes them when it goes; a
// Reference<T> resolves its GUID here and hears when the target comes and goes.
class GuidReferenceManager {
  public:
    struct ReferenceInfo {
        bool IsResolved = false;
        Smeltry::Ref<Smeltry::Component> Reference;
        Smeltry::Event<Smeltry::Component*> OnAdded;
        Smeltry::Event<> OnRemoved;
    };

    static GuidReferenceManager& Instance();

    // Registers `component` under `guid`. A GUID that is already resolved keeps its first component:
    // the clash is logged and false returned.
    static bool Add(const std::string& guid, Smeltry::Component* component);
    // Takes the GUID's entry out of the table, clears it, tells its subscribers and forgets them. A
    // handler that adds or resolves the GUID again starts a new entry, which stays.
    static void Remove(const std::string& guid);

    // The component registered under `guid` when it is a T, else null. Every call subscribes the
    // two handlers again: `onAdded` hears of a component added later under the GUID, `onRemoved` of
    // its removal. Subscriptions end with the returned handles or when the entry is removed.
    template <class T>
    struct Resolution {
        T* component = nullptr;
        Smeltry::Subscription added;
        Smeltry::Subscription removed;
    };
    template <class T, class Added, class Removed>
    static Resolution<T> Resolve(const std::string& guid, Added onAdded, Removed onRemoved);

    // The component registered under `guid` when it is resolved and a T; no subscription. True when
    // a T was found.
    template <class T>
    static bool TryResolveWithoutDelegates(const std::string& guid, T*& result);

    // The GUID's entry, made unresolved when there is none.
    ReferenceInfo& Entry(const std::string& guid);
    const ReferenceInfo* Find(const std::string& guid) const;

  private:
    static void LogWrongType(const std::string& guid, const Smeltry::Component* component,
                             const std::string& wanted);

    std::map<std::string, std::unique_ptr<ReferenceInfo>> references;
};

template <class T, class Added, class Removed>
GuidReferenceManager::Resolution<T> GuidReferenceManager::Resolve(const std::string& guid, Added onAdded,
                                                                  Removed onRemoved) {
    ReferenceInfo& info = Instance().Entry(guid);
    Smeltry::Subscription added = info.OnAdded.Add([guid, onAdded](Smeltry::Component* component) {
        if (auto* typed = dynamic_cast<T*>(component)) {
            onAdded(typed);
        } else {
            LogWrongType(guid, component, Smeltry::TypeNameOf<T>());
        }
    });
    Smeltry::Subscription removed = info.OnRemoved.Add(onRemoved);
    T* current = info.IsResolved ? dynamic_cast<T*>(info.Reference.Get()) : nullptr;
    return Resolution<T>{current, std::move(added), std::move(removed)};
}

template <class T>
bool GuidReferenceManager::TryResolveWithoutDelegates(const std::string& guid, T*& result) {
    result = nullptr;
    const ReferenceInfo* info = Instance().Find(guid);
    if (info == nullptr || !info->IsResolved) return false;
    result = dynamic_cast<T*>(info->Reference.Get());
    return result != nullptr;
}

}  // namespace Grimhollow::Utils::GuidReference
