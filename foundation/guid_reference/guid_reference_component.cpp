#include "foundation/guid_reference/guid_reference_component.h"

#include <random>

#include <fmt/format.h>

#include "engine/reflect/type_registry.h"
#include "foundation/guid_reference/guid_reference_manager.h"

namespace Grimhollow::Utils::GuidReference {

std::string NewGuid() {
    // GUIDs are made while authoring, never during play, so they draw from the system's entropy
    // rather than the engine's seeded generator.
    static std::mt19937_64 generator{std::random_device{}()};
    std::uint64_t high = generator();
    std::uint64_t low = generator();
    high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;    // RFC 4122 variant
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF,
                       high & 0xFFFF, low >> 48, low & 0xFFFFFFFFFFFFull);
}

void GuidReferenceComponent::ReferencedObject::RegenerateGuid() {
    guid = NewGuid();
}

void GuidReferenceComponent::ReferencedObject::Describe(Smeltry::TypeBuilder<ReferencedObject>& t) {
    t.Field("guid", &ReferencedObject::guid);
    t.Field("reference", &ReferencedObject::reference);
}

void GuidReferenceComponent::Describe(Smeltry::TypeBuilder<GuidReferenceComponent>& t) {
    t.Field("referencedObjects", &GuidReferenceComponent::referencedObjects);
}

std::string GuidReferenceComponent::RegisterReference(Smeltry::Component* component) {
    for (const ReferencedObject& entry : referencedObjects) {
        if (entry.IsValid() && entry.reference.Get() == component) return entry.guid;
    }
    referencedObjects.push_back({NewGuid(), component});
    return referencedObjects.back().guid;
}

void GuidReferenceComponent::Awake() {
    registrations.clear();
    for (const ReferencedObject& entry : referencedObjects) {
        if (GuidReferenceManager::Add(entry.guid, entry.reference.Get())) {
            registrations.emplace_back(entry.guid, entry.reference.Id());
        }
    }
}

void GuidReferenceComponent::OnDestroy() {
    // Only the registrations this component made go. An entry that clashed on Awake names a GUID
    // that another, still living component holds; removing it would leave that live target
    // unreachable by every reference until its own scene reloads.
    const auto made = std::move(registrations);
    registrations.clear();
    for (const auto& [guid, target] : made) {
        const auto* info = GuidReferenceManager::Instance().Find(guid);
        if (info == nullptr || (info->IsResolved && info->Reference.Id() != target)) continue;
        GuidReferenceManager::Remove(guid);
    }
}

}  // namespace Grimhollow::Utils::GuidReference
