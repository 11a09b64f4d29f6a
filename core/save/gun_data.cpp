/*
 * Stores one level per gun in a vector, with `lookup` mapping the gun's id to its index. Loading
 * rebuilds that index, and Init then adds the guns that have no entry yet at level 0. Levels count
 * from 0, so a gun with a GunMaxLevel of 5 tops out at 4.
 */
#include "core/save/gun_data.h"

#include <fmt/format.h>

#include "core/save/save_content.h"
#include "engine/object/debug.h"
#include "engine/object/exceptions.h"

namespace Grimhollow::Save {

void GunData::OnAfterDeserialize() {
    lookup.clear();
    std::vector<GunDataEntry> unique;
    for (const GunDataEntry& entry : gunDataEntries) {
        // Stores the index the entry is about to get and tests for a duplicate in one step; the
        // first entry for a gun wins.
        if (lookup.try_emplace(entry.GunId(), unique.size()).second) {
            unique.push_back(entry);
        } else {
            Smeltry::Debug::LogWarning("Dropping a second gun data entry for gun " +
                                       std::to_string(entry.GunId()));
        }
    }
    gunDataEntries = std::move(unique);
}

void GunData::Init(const std::vector<const Config::GunInfo*>& guns) {
    for (const Config::GunInfo* gun : guns) {
        // Skipping known ids keeps their saved levels.
        if (gun == nullptr || lookup.contains(gun->GunId())) continue;
        lookup.emplace(gun->GunId(), gunDataEntries.size());
        gunDataEntries.emplace_back(gun->GunId(), 0);
    }
}

GunDataEntry* GunData::TryGetGunDataEntry(int gunId) {
    const auto it = lookup.find(gunId);
    return it == lookup.end() ? nullptr : &gunDataEntries[it->second];
}

// An unknown id throws here instead of giving null, so Init must have covered the content's guns
// before they are counted below.
int GunData::GetGunLevel(int gunId) const {
    const auto it = lookup.find(gunId);
    if (it == lookup.end()) throw Smeltry::KeyNotFoundException(fmt::format("Invalid GunId {0}", gunId));
    return gunDataEntries[it->second].Level();
}

bool GunData::TryUpgradeGun(int gunId, const SaveContent& content) {
    GunDataEntry* entry = TryGetGunDataEntry(gunId);
    if (entry == nullptr) return false;
    // With a GunMaxLevel of 5, level 3 may rise to 4, but level 4 is refused because 4 + 1 >= 5.
    if (entry->level + 1 >= content.GetGunInfo(gunId).GunMaxLevel()) return false;
    ++entry->level;
    OnGunUpgraded.Invoke();
    return true;
}

bool GunData::TrySetGunLevel(int gunId, int level, const SaveContent& content) {
    GunDataEntry* entry = TryGetGunDataEntry(gunId);
    if (entry == nullptr || level < 0 || level >= content.GetGunInfo(gunId).GunMaxLevel()) return false;
    entry->level = level;
    return true;
}

int GunData::GetMaxLevelGunsCount(const SaveContent& content) const {
    int count = 0;
    for (const Config::GunInfo* gun : content.guns) {
        if (gun != nullptr && GetGunLevel(gun->GunId()) >= gun->GunMaxLevel() - 1) ++count;
    }
    return count;
}

// Null guns are left out of both counts, so they cannot hold the result at false; with no guns at
// all, 0 equals 0 and the answer is true.
bool GunData::AreAllGunsMaxLevel(const SaveContent& content) const {
    std::size_t guns = 0;
    for (const Config::GunInfo* gun : content.guns) guns += gun != nullptr ? 1 : 0;
    return static_cast<std::size_t>(GetMaxLevelGunsCount(content)) == guns;
}

}  // namespace Grimhollow::Save
