/*
 * Keeps the table from GUID to registered component and tells subscribers when a target arrives or
 * leaves. An entry can exist before its target does: Entry creates it unresolved, handlers collect
 * on it, and a later Add fills it and informs them. Remove discards the entry together with its
 * subscriptions, so interest in a later target under the same GUID needs a new entry.
 */
#include "foundation/guid_reference/guid_reference_manager.h"

#include "engine/object/debug.h"

namespace Grimhollow::Utils::GuidReference {

GuidReferenceManager& GuidReferenceManager::Instance() {
    static GuidReferenceManager instance;
    return instance;
}

GuidReferenceManager::ReferenceInfo& GuidReferenceManager::Entry(const std::string& guid) {
    auto& slot = references[guid];
    // operator[] inserts a null pointer for an unknown GUID; it is filled at once, so lookups
    // never meet an empty slot.
    if (!slot) slot = std::make_unique<ReferenceInfo>();
    return *slot;
}

// Unlike Entry, this leaves the table unchanged, so asking about an unknown GUID creates nothing.
const GuidReferenceManager::ReferenceInfo* GuidReferenceManager::Find(const std::string& guid) const {
    const auto it = references.find(guid);
    return it == references.end() ? nullptr : it->second.get();
}

bool GuidReferenceManager::Add(const std::string& guid, Smeltry::Component* component) {
    GuidReferenceManager& self = Instance();
    // An unresolved entry is no clash: it only means that someone subscribed before the target
    // came.
    if (const ReferenceInfo* existing = self.Find(guid); existing != nullptr && existing->IsResolved) {
        Smeltry::Component* first = existing->Reference.Get();
        Smeltry::Debug::LogError("GUID Clash: " + guid);
        Smeltry::Debug::LogError("Reference 1: " + (first ? first->Name() : std::string("null")), first);
        Smeltry::Debug::LogError("Reference 2: " + (component ? component->Name() : std::string("null")),
                                 component);
        return false;
    }
    ReferenceInfo& info = self.Entry(guid);
    // Both fields are set before the handlers run, so a handler that looks the GUID up again
    // already finds the component.
    info.Reference = component;
    info.IsResolved = true;
    info.OnAdded.Invoke(component);
    return true;
}

void GuidReferenceManager::Remove(const std::string& guid) {
    GuidReferenceManager& self = Instance();
    auto it = self.references.find(guid);
    if (it == self.references.end()) return;
    // The entry leaves the table before anyone hears of it: a handler may remove the GUID again or
    // register it anew, and neither may touch (or erase) the entry being told about.
    const std::unique_ptr<ReferenceInfo> info = std::move(it->second);
    // `info` now owns the entry alone and keeps its events alive until the function ends, whatever
    // the handlers do to the table.
    self.references.erase(it);
    info->IsResolved = false;
    info->Reference = nullptr;
    info->OnRemoved.Invoke();
    info->OnAdded.Clear();
    info->OnRemoved.Clear();
}

void GuidReferenceManager::LogWrongType(const std::string& guid, const Smeltry::Component* component,
                                        const std::string& wanted) {
    // The component is also passed as the log's context object, and may be null.
    Smeltry::Debug::LogError("GUID " + guid + " refers to " +
                                 (component ? component->Name() : std::string("null")) + ", which is not a " +
                                 wanted,
                             component);
}

}  // namespace Grimhollow::Utils::GuidReference
