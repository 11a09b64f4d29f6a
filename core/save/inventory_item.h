#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/config/perk_type.h"
#include "core/save/save_data_interfaces.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {
class GunSkinsConfig;
}

namespace Grimhollow::Save {

class LoadoutSlot;

// Something the player owns. Created once and then only moved between slots; the item and the slot
// holding it point at each other (both links weak: the inventory owns items, the loadout slots).
class InventoryItem {
    SMELTRY_TYPE(InventoryItem, void)
  public:
    virtual ~InventoryItem() = default;
    std::shared_ptr<LoadoutSlot> CurrentSlot() const { return currentSlot.lock(); }
    void SetCurrentSlot(const std::shared_ptr<LoadoutSlot>& slot) { currentSlot = slot; }
    virtual std::string ToString() const = 0;
    // Out of line: the slot type must be complete where the link is described.
    static void Describe(Smeltry::TypeBuilder<InventoryItem>& t);

  private:
    std::weak_ptr<LoadoutSlot> currentSlot;
};

class GunInventoryItem : public InventoryItem, public ISaveDataValidator {
    SMELTRY_TYPE(GunInventoryItem, InventoryItem)
  public:
    GunInventoryItem() = default;
    explicit GunInventoryItem(int id) : gunId(id) {}
    int GunId() const { return gunId; }
    SaveDataValidationResult Validate() const override;
    std::string ToString() const override;
    static void Describe(Smeltry::TypeBuilder<GunInventoryItem>& t) {
        t.Field("gunId", &GunInventoryItem::gunId);
    }

  private:
    int gunId = 0;
};

class PerkInventoryItem : public InventoryItem, public ISaveDataValidator {
    SMELTRY_TYPE(PerkInventoryItem, InventoryItem)
  public:
    PerkInventoryItem() = default;
    explicit PerkInventoryItem(Config::PerkType type) : perkType(type) {}
    Config::PerkType PerkType() const { return perkType; }
    SaveDataValidationResult Validate() const override { return SaveDataValidationResult(); }
    std::string ToString() const override;
    static void Describe(Smeltry::TypeBuilder<PerkInventoryItem>& t) {
        t.Field("perkType", &PerkInventoryItem::perkType);
    }

  private:
    Config::PerkType perkType = Config::PerkType::None;
};

class GunSkinSetInventoryItem : public InventoryItem, public ISaveDataValidator {
    SMELTRY_TYPE(GunSkinSetInventoryItem, InventoryItem)
  public:
    GunSkinSetInventoryItem() = default;
    // The set of the configuration's gun, with its first skin.
    explicit GunSkinSetInventoryItem(const Config::GunSkinsConfig& skins);
    GunSkinSetInventoryItem(int id, std::vector<int> skinIds)
        : gunId(id), unlockedSkinIds(std::move(skinIds)) {}
    int GunId() const { return gunId; }
    const std::vector<int>& UnlockedSkinIds() const { return unlockedSkinIds; }
    void UnlockGunSkin(int index);
    bool HasSkinUnlocked(int index) const;
    SaveDataValidationResult Validate() const override { return SaveDataValidationResult(); }
    std::string ToString() const override;
    static void Describe(Smeltry::TypeBuilder<GunSkinSetInventoryItem>& t) {
        t.Field("gunId", &GunSkinSetInventoryItem::gunId);
        t.Field("unlockedSkinIds", &GunSkinSetInventoryItem::unlockedSkinIds);
    }

  private:
    int gunId = 0;
    std::vector<int> unlockedSkinIds;
};

}  // namespace Grimhollow::Save
