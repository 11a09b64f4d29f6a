/*
 * Keeps one entry per perk type, pairing the entry list with a hash map from the type's integer
 * value to a list position. OnAfterDeserialize rebuilds that map from the list, and Init then uses
 * it to match configs to entries, appending an entry where none exists.
 */
#include "core/save/perks_data.h"

#include "engine/object/debug.h"

namespace Grimhollow::Save {

void PerksData::OnAfterDeserialize() {
    lookup.clear();
    std::vector<PerkDataEntry> unique;
    for (const PerkDataEntry& entry : perkDataEntries) {
        // The size is taken before the push, so it is the slot the entry lands in: types 3, 5, 3
        // map 3 to 0 and 5 to 1, and the second 3 is dropped.
        if (lookup.try_emplace(static_cast<int>(entry.PerkType()), unique.size()).second) {
            unique.push_back(entry);
        } else {
            Smeltry::Debug::LogWarning("Dropping a second perk data entry for perk " +
                                       std::to_string(static_cast<int>(entry.PerkType())));
        }
    }
    perkDataEntries = std::move(unique);
}

void PerksData::Init(const std::vector<Config::PerkConfig*>& perkConfigs) {
    for (Config::PerkConfig* perk : perkConfigs) {
        if (perk == nullptr) continue;
        PerkDataEntry* entry = TryGetPerkDataEntry(perk->PerkType());
        if (entry == nullptr) {
            // The position must be recorded before emplace_back grows the list, or it would be one
            // too high.
            lookup.emplace(static_cast<int>(perk->PerkType()), perkDataEntries.size());
            perkDataEntries.emplace_back(perk->PerkType());
            entry = &perkDataEntries.back();
            if (perk->UnlockStrategy() == Config::UnlockStrategy::StartsUnlocked) entry->Unlock();
        }
        entry->SetConfig(perk);
    }
}

PerkDataEntry* PerksData::TryGetPerkDataEntry(Config::PerkType perkType) {
    const auto it = lookup.find(static_cast<int>(perkType));
    return it == lookup.end() ? nullptr : &perkDataEntries[it->second];
}

}  // namespace Grimhollow::Save
