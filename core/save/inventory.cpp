/*
 * Implements the wallet arithmetic, the searches over the player's items and the building of a
 * starting inventory. Items of different kinds share one list, so each lookup goes through
 * FindItem, which casts every item to the wanted type and returns the first match in list order.
 * InitializeDefaultInventory walks the content and appends through AddItem, relying on
 * AddMissingSkinSet to avoid a second skin set for a gun.
 */
#include "core/save/inventory.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "core/config/gun_skins_config.h"
#include "core/save/save_content.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Save {

// The sum is formed in long long because it can pass the int range before clamping: 30 - 50 gives
// -20 and is stored as 0. Listeners are called even when the amount stays the same.
void CurrencyWallet::Adjust(int value) {
    const long long next = static_cast<long long>(amount) + value;
    amount = static_cast<int>(std::clamp<long long>(next, 0, std::numeric_limits<int>::max()));
    OnChanged.Invoke();
}

bool Inventory::IsItemInCollection(CollectionItem item) const {
    return std::find(collectionItems.begin(), collectionItems.end(), item) != collectionItems.end();
}

void Inventory::AddItemToCollection(CollectionItem item) {
    // Checked before the push, so a refused item leaves the collection as it was.
    if (IsItemInCollection(item)) {
        const std::string name = Smeltry::TypeRegistry::Instance().EnumName(item);
        throw Smeltry::InvalidOperationException(
            fmt::format("Cannot add {0} to collection, it's already been collected", name));
    }
    collectionItems.push_back(item);
}

void Inventory::AddItem(std::shared_ptr<InventoryItem> item) {
    // Duplicates are not filtered: a second gun with the same id is stored, but FindGun keeps
    // returning the earlier one.
    items.push_back(std::move(item));
}

std::shared_ptr<GunInventoryItem> Inventory::FindGun(int gunId) const {
    return FindItem<GunInventoryItem>([gunId](const GunInventoryItem& gun) { return gun.GunId() == gunId; });
}

std::shared_ptr<PerkInventoryItem> Inventory::FindPerk(Config::PerkType perkType) const {
    return FindItem<PerkInventoryItem>(
        [perkType](const PerkInventoryItem& perk) { return perk.PerkType() == perkType; });
}

bool Inventory::TryGetGunSkinSet(int gunId, std::shared_ptr<GunSkinSetInventoryItem>& item) const {
    item = FindItem<GunSkinSetInventoryItem>(
        [gunId](const GunSkinSetInventoryItem& set) { return set.GunId() == gunId; });
    return item != nullptr;
}

bool Inventory::HasAnySkinUnlocked() const {
    return FindItem<GunSkinSetInventoryItem>([](const GunSkinSetInventoryItem& set) {
               // A set starts with skin 0, so one entry means nothing was unlocked: {0} does not
               // count, {0, 2} does.
               return set.UnlockedSkinIds().size() > 1;
           }) != nullptr;
}

void Inventory::AddMissingSkinSet(const Config::GunInfo& gun) {
    std::shared_ptr<GunSkinSetInventoryItem> existing;
    if (TryGetGunSkinSet(gun.GunId(), existing)) return;
    // A gun without a skins configuration still gets its default skin.
    if (const Config::GunSkinsConfig* skins = gun.Skins().Get()) {
        AddItem(std::make_shared<GunSkinSetInventoryItem>(*skins));
    } else {
        AddItem(std::make_shared<GunSkinSetInventoryItem>(gun.GunId(), std::vector<int>{0}));
    }
}

void Inventory::InitializeDefaultInventory(const SaveContent& content) {
    for (const Config::GunInfo* gun : content.guns) {
        if (gun == nullptr) continue;
        if (gun->UnlockStrategy() == Config::UnlockStrategy::StartsUnlocked) {
            AddItem(std::make_shared<GunInventoryItem>(gun->GunId()));
        }
        // Runs for locked guns as well, so a skin set exists before the gun itself is owned.
        AddMissingSkinSet(*gun);
    }
    for (const Config::PerkConfig* perk : content.perkConfigs) {
        if (perk != nullptr && perk->UnlockStrategy() == Config::UnlockStrategy::StartsUnlocked) {
            AddItem(std::make_shared<PerkInventoryItem>(perk->PerkType()));
        }
    }
}

}  // namespace Grimhollow::Save
