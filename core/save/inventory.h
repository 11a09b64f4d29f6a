#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/config/gun_info.h"
#include "core/save/collection_item.h"
#include "core/save/currency_wallet.h"
#include "core/save/inventory_item.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Save {

struct SaveContent;

// What the player owns: items (shared with the loadout slots that hold them), collectibles and
// the currency wallet.
class Inventory {
    SMELTRY_TYPE(Inventory, void)
  public:
    const std::vector<std::shared_ptr<InventoryItem>>& Items() const { return items; }
    bool HasUnlockedExUpgrades() const { return hasUnlockedExUpgrades; }
    Save::CurrencyWallet& CurrencyWallet() { return currencyWallet; }
    const Save::CurrencyWallet& CurrencyWallet() const { return currencyWallet; }
    int CurrencyAmount() const { return currencyWallet.Amount(); }
    const std::vector<CollectionItem>& CollectionItems() const { return collectionItems; }

    bool IsItemInCollection(CollectionItem item) const;
    // Fails with "Cannot add {0} to collection, it's already been collected" for a second time.
    void AddItemToCollection(CollectionItem item);
    void AddItem(std::shared_ptr<InventoryItem> item);

    template <class T>
    std::shared_ptr<T> FindItem(const std::function<bool(const T&)>& predicate) const {
        for (const auto& item : items) {
            if (auto typed = std::dynamic_pointer_cast<T>(item); typed && predicate(*typed)) return typed;
        }
        return nullptr;
    }
    std::shared_ptr<GunInventoryItem> FindGun(int gunId) const;
    bool HasGun(int gunId) const { return FindGun(gunId) != nullptr; }
    std::shared_ptr<PerkInventoryItem> FindPerk(Config::PerkType perkType) const;
    bool TryGetGunSkinSet(int gunId, std::shared_ptr<GunSkinSetInventoryItem>& item) const;
    bool HasAnySkinUnlocked() const;
    void UnlockExUpgrades() { hasUnlockedExUpgrades = true; }
    void AddCollectedLoot(int totalAmount) { currencyWallet.Adjust(totalAmount); }
    // The starting items: every starting-unlocked gun and perk, and a skin set per gun.
    void InitializeDefaultInventory(const SaveContent& content);
    // Adds a skin set for the gun unless the inventory holds one.
    void AddMissingSkinSet(const Config::GunInfo& gun);

    static void Describe(Smeltry::TypeBuilder<Inventory>& t) {
        t.Field("collectionItems", &Inventory::collectionItems);
        t.Field("items", &Inventory::items);
        t.Field("hasUnlockedExUpgrades", &Inventory::hasUnlockedExUpgrades);
        t.Field("currencyWallet", &Inventory::currencyWallet);
    }

  private:
    std::vector<CollectionItem> collectionItems;
    std::vector<std::shared_ptr<InventoryItem>> items;
    bool hasUnlockedExUpgrades = false;
    Save::CurrencyWallet currencyWallet;
};

}  // namespace Grimhollow::Save
