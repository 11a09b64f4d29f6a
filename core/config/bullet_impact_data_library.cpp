/*
 * Describes the impact content to the type registry and answers lookups by gun id and surface
 * material. Init builds a map from key to vector index at both levels, and the lookups read only
 * those maps, so they find nothing until it has run. The entry vectors must not be reordered or
 * resized afterwards without another Init, or the stored indices no longer match.
 */
#include "core/config/bullet_impact_data_library.h"

#include <string>

#include "core/config/content_key_errors.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {

namespace {

// Formats an index for a field path: 1 gives "[1]".
std::string Subscript(std::size_t index) {
    return "[" + std::to_string(index) + "]";
}

}  // namespace

void ImpactDataEntry::Describe(Smeltry::TypeBuilder<ImpactDataEntry>& t) {
    t.Field("material", &ImpactDataEntry::material);
    t.Field("soundSwitch", &ImpactDataEntry::soundSwitch);
    t.Field("decalRenderer", &ImpactDataEntry::decalRenderer);
    t.Field("particleSystem", &ImpactDataEntry::particleSystem);
}

void BulletImpactDataEntry::Describe(Smeltry::TypeBuilder<BulletImpactDataEntry>& t) {
    t.Field("bulletSource", &BulletImpactDataEntry::bulletSource);
    t.Field("maxParticleCount", &BulletImpactDataEntry::maxParticleCount);
    t.Field("maxDecalCount", &BulletImpactDataEntry::maxDecalCount);
    t.Field("impactData", &BulletImpactDataEntry::impactData);
}

void BulletImpactDataEntry::Init() {
    // Starting from an empty map lets Init run again without taking its own earlier keys for
    // duplicates.
    dataDictionary.clear();
    for (std::size_t i = 0; i < impactData.size(); ++i) {
        // emplace keeps the first index and reports false when the key is there already, so the
        // error names the later of the two entries.
        if (!dataDictionary.emplace(impactData[i].material, i).second) {
            // Emptied before the throw, so that no half-filled map stays behind.
            dataDictionary.clear();
            ContentKeyErrors::ThrowDuplicate(
                "impactData" + Subscript(i) + ".material",
                Smeltry::TypeRegistry::Instance().EnumName(impactData[i].material));
        }
    }
}

// The result points into impactData and lasts only as long as that vector is left unchanged.
const ImpactDataEntry* BulletImpactDataEntry::Find(Gameplay::ColliderSurfaceMaterial material) const {
    auto it = dataDictionary.find(material);
    return it == dataDictionary.end() ? nullptr : &impactData[it->second];
}

void BulletImpactDataLibrary::Describe(Smeltry::TypeBuilder<BulletImpactDataLibrary>& t) {
    t.Field("bulletImpactQuads", &BulletImpactDataLibrary::bulletImpactQuads);
    t.Field("bulletImpactDataEntries", &BulletImpactDataLibrary::bulletImpactDataEntries);
}

void BulletImpactDataLibrary::Init() {
    bulletDataDictionary.clear();
    for (std::size_t i = 0; i < bulletImpactDataEntries.size(); ++i) {
        if (!bulletDataDictionary.emplace(bulletImpactDataEntries[i].bulletSource, i).second) {
            bulletDataDictionary.clear();
            ContentKeyErrors::ThrowDuplicate("bulletImpactDataEntries" + Subscript(i) + ".bulletSource",
                                             std::to_string(bulletImpactDataEntries[i].bulletSource));
        }
    }
    // Runs once all gun ids are known to be unique. An entry reports a path relative to itself,
    // such as impactData[1].material, and InitMember puts the entry's own position in front:
    // bulletImpactDataEntries[0].impactData[1].material.
    for (std::size_t i = 0; i < bulletImpactDataEntries.size(); ++i) {
        ContentKeyErrors::InitMember("bulletImpactDataEntries" + Subscript(i),
                                     [this, i] { bulletImpactDataEntries[i].Init(); });
    }
}

const BulletImpactDataEntry* BulletImpactDataLibrary::Find(int gunId) const {
    auto it = bulletDataDictionary.find(gunId);
    return it == bulletDataDictionary.end() ? nullptr : &bulletImpactDataEntries[it->second];
}

bool BulletImpactDataLibrary::TryGetBulletImpactData(int gunId,
                                                     const std::vector<ImpactDataEntry>*& impactData) const {
    const BulletImpactDataEntry* entry = Find(gunId);
    // Set on both outcomes, so a caller's old pointer never survives a failed lookup. On success
    // it points at the library's own vector, not at a copy.
    impactData = entry != nullptr ? &entry->impactData : nullptr;
    return entry != nullptr;
}

bool BulletImpactDataLibrary::TryGetMaxParticleCount(int gunId, int& maxParticleCount) const {
    const BulletImpactDataEntry* entry = Find(gunId);
    maxParticleCount = entry != nullptr ? entry->maxParticleCount : 0;
    return entry != nullptr;
}

bool BulletImpactDataLibrary::TryGetMaxDecalCount(int gunId, int& maxDecalCount) const {
    const BulletImpactDataEntry* entry = Find(gunId);
    maxDecalCount = entry != nullptr ? entry->maxDecalCount : 0;
    return entry != nullptr;
}

bool BulletImpactDataLibrary::TryGetSoundFX(int gunId, Gameplay::ColliderSurfaceMaterial material,
                                            Utils::VellumDropdowns::WiseSwitch& soundSwitch) const {
    // Cleared first, so both failing returns below leave an empty switch.
    soundSwitch = {};
    const BulletImpactDataEntry* entry = Find(gunId);
    if (entry == nullptr) return false;
    const ImpactDataEntry* data = entry->Find(material);
    // Only a missing material falls back. A material that is listed with an empty switch gives
    // that empty switch.
    if (data == nullptr) data = entry->Find(Gameplay::ColliderSurfaceMaterial::Default);
    if (data == nullptr) return false;
    soundSwitch = data->soundSwitch;
    return true;
}

}  // namespace Grimhollow::Config
