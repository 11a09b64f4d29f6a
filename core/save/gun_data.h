/*
 * Keeps the progress of guns in a vector, the one member of GunData named to the reflection layer,
 * beside an int-keyed map that is not. Callers fetch an entry by gun id and may change its skin
 * and new-flag on the spot. The level has no public setter on the entry, so it changes through
 * TryUpgradeGun or TrySetGunLevel, which both need the content. Outside code can walk the vector
 * but not alter it.
 */
#pragma once

#include <unordered_map>
#include <vector>

#include "core/config/gun_info.h"
#include "engine/event/event.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Save {

struct SaveContent;

class GunDataEntry {
  public:
    GunDataEntry() = default;
    GunDataEntry(int id, int gunLevel) : gunId(id), level(gunLevel) {}
    int GunId() const { return gunId; }
    int Level() const { return level; }
    int CurrentGunSkinIndex() const { return currentGunSkinIndex; }
    bool IsNew() const { return isNew; }
    void SetIsNew(bool value) { isNew = value; }
    void SetGunSkinIndex(int index) { currentGunSkinIndex = index; }
    static void Describe(Smeltry::TypeBuilder<GunDataEntry>& t) {
        t.Field("gunId", &GunDataEntry::gunId);
        t.Field("level", &GunDataEntry::level);
        t.Field("currentGunSkinIndex", &GunDataEntry::currentGunSkinIndex);
        t.Field("isNew", &GunDataEntry::isNew);
    }

  private:
    // Gives GunData write access to gunId and level, which have no setters here.
    friend class GunData;
    int gunId = 0;
    int level = 0;
    int currentGunSkinIndex = 0;
    bool isNew = false;
};

// Upgrade level, chosen skin and new-flag per gun.
class GunData {
  public:
    void Init(const std::vector<const Config::GunInfo*>& guns);
    // The entry, or null; valid until an entry is added.
    GunDataEntry* TryGetGunDataEntry(int gunId);
    // Writes entry on failure too, so a missing gun leaves it null instead of at its earlier
    // value.
    bool TryGetGunDataEntry(int gunId, GunDataEntry*& entry) {
        entry = TryGetGunDataEntry(gunId);
        return entry != nullptr;
    }
    // Fails with "Invalid GunId {0}" for a gun without an entry.
    int GetGunLevel(int gunId) const;
    bool TryUpgradeGun(int gunId, const SaveContent& content);
    bool TrySetGunLevel(int gunId, int level, const SaveContent& content);
    int GetMaxLevelGunsCount(const SaveContent& content) const;
    bool AreAllGunsMaxLevel(const SaveContent& content) const;
    const std::vector<GunDataEntry>& GunDataEntries() const { return gunDataEntries; }

    Smeltry::Event<> OnGunUpgraded;

    void OnAfterDeserialize();
    static void Describe(Smeltry::TypeBuilder<GunData>& t) {
        t.Field("gunDataEntries", &GunData::gunDataEntries);
    }

  private:
    std::vector<GunDataEntry> gunDataEntries;
    // Not named in Describe, so it is no field of the save data.
    std::unordered_map<int, std::size_t> lookup;
};

}  // namespace Grimhollow::Save
