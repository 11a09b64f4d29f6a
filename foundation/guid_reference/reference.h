#pragma once

#include <string>
#include <utility>

#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "foundation/guid_reference/guid_reference_manager.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Utils::GuidReference {

// A field that points at a component in another scene by GUID. It resolves through the
// GuidReferenceManager and keeps the target cached while it is registered; the cache empties when
// the target's scene unloads and fills again when it comes back.
//
// The reference listens to the manager only while it lives: its subscriptions end with it, so a
// component holding one can be destroyed while the target's scene is still loading. A copy starts
// unsubscribed and resolves on its first read.
template <class T>
class Reference {
  public:
    Reference() = default;
    explicit Reference(std::string guid) : guid(std::move(guid)) {}
    Reference(const Reference& other) : guid(other.guid) {}
    Reference& operator=(const Reference& other) {
        if (this != &other) {
            guid = other.guid;
            Forget();
        }
        return *this;
    }

    const std::string& Guid() const { return guid; }

    // The target, or null while it is not loaded.
    T* ReferencedObject() {
        if (isCacheSet) {
            if (T* cached = cachedReference.Get()) return cached;
            Forget();
        }
        T* found = nullptr;
        if (Subscribed()) {
            // Already listening for this GUID: look without subscribing a second time.
            GuidReferenceManager::TryResolveWithoutDelegates<T>(guid, found);
        } else {
            auto resolution = GuidReferenceManager::Resolve<T>(
                guid, [this](T* added) { HandleAdded(added); }, [this] { HandleRemoved(); });
            found = resolution.component;
            added_ = std::move(resolution.added);
            removed_ = std::move(resolution.removed);
        }
        cachedReference = found;
        isCacheSet = found != nullptr;
        return found;
    }

    // Called once the record has been loaded: a reference with a GUID starts listening at once, so
    // it is filled as soon as its target's scene loads.
    void OnAfterDeserialize() {
        if (!guid.empty()) ReferencedObject();
    }

    // Only the GUID is authored and copied; the cache belongs to the running reference. A type
    // holding a Reference<T> field registers Reference<T> with its own types.
    static void Describe(Smeltry::TypeBuilder<Reference>& t) { t.Field("guid", &Reference::guid); }

  private:
    bool Subscribed() const { return added_.IsSubscribed(); }
    void HandleAdded(T* component) {
        cachedReference = component;
        isCacheSet = true;
    }
    void HandleRemoved() {
        cachedReference = nullptr;
        isCacheSet = false;
    }
    void Forget() {
        added_.Unsubscribe();
        removed_.Unsubscribe();
        HandleRemoved();
    }

    std::string guid;
    bool isCacheSet = false;
    Smeltry::Ref<T> cachedReference;
    Smeltry::Subscription added_;
    Smeltry::Subscription removed_;
};

}  // namespace Grimhollow::Utils::GuidReference
