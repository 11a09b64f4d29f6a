/*
 * Holds the save state of perks as a vector of entries plus an index from perk type to position.
 * The vector is what gets saved; the index and the entries' config references live at run time and
 * are refilled by OnAfterDeserialize and then Init. That order matters, because Init looks entries
 * up through the index.
 */
#pragma once

#include <unordered_map>
#include <vector>

#include "core/config/perk_config.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Save {

class PerkDataEntry {
  public:
    PerkDataEntry() = default;
    explicit PerkDataEntry(Config::PerkType type) : perkType(type) {}
    Config::PerkType PerkType() const { return perkType; }
    bool IsUnlocked() const { return isUnlocked; }
    bool IsNew() const { return isNew; }
    Config::PerkConfig* Config() const { return config.Get(); }
    void SetConfig(Config::PerkConfig* perk) { config = Smeltry::Ref<Config::PerkConfig>(perk); }
    void Unlock() { isUnlocked = true; }
    void SetIsNew(bool value) { isNew = value; }
    static void Describe(Smeltry::TypeBuilder<PerkDataEntry>& t) {
        t.Field("perkType", &PerkDataEntry::perkType);
        t.Field("isUnlocked", &PerkDataEntry::isUnlocked);
        t.Field("isNew", &PerkDataEntry::isNew);
    }

  private:
    Config::PerkType perkType = Config::PerkType::None;
    bool isUnlocked = false;
    bool isNew = false;
    Smeltry::Ref<Config::PerkConfig> config;
};

// Unlocked and new flags per perk.
class PerksData {
  public:
    void Init(const std::vector<Config::PerkConfig*>& perkConfigs);
    // Gives null for a type without an entry. The pointer aims into the vector, so an Init that
    // appends entries can invalidate it.
    PerkDataEntry* TryGetPerkDataEntry(Config::PerkType perkType);
    bool TryGetPerkDataEntry(Config::PerkType perkType, PerkDataEntry*& entry) {
        entry = TryGetPerkDataEntry(perkType);
        return entry != nullptr;
    }
    const std::vector<PerkDataEntry>& PerkDataEntries() const { return perkDataEntries; }

    void OnAfterDeserialize();
    static void Describe(Smeltry::TypeBuilder<PerksData>& t) {
        t.Field("perkDataEntries", &PerksData::perkDataEntries);
    }

  private:
    std::vector<PerkDataEntry> perkDataEntries;
    // Positions stay right when the vector reallocates, but removing or reordering entries would
    // require a rebuild.
    std::unordered_map<int, std::size_t> lookup;
};

}  // namespace Grimhollow::Save
