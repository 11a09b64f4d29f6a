/*
 * Moves items in and out of loadout slots, answers which guns and perks are equipped, and repairs
 * gun slots that hold an unsuitable gun. Init creates or reuses the four saved slots, builds the
 * id lookup that the slot getters read, and remembers the inventory that Validate needs later.
 * Item and slot point at each other, so Equip and Unequip change both links before they raise
 * OnItemChanged. In arcade mode the perk question is answered from a separate set of six slots.
 */
#include "core/save/loadout.h"

#include <fmt/format.h>

#include "core/save/save_content.h"
#include "core/save/save_game_data.h"
#include "engine/object/debug.h"
#include "engine/object/exceptions.h"

namespace Grimhollow::Save {

using Hub::UI::Loadout::SlotType;
using Hub::UI::Loadout::SlotTypeExtensions;

void LoadoutSlot::Equip(const std::shared_ptr<InventoryItem>& item) {
    if (item == nullptr) throw Smeltry::ArgumentNullException("item");
    std::shared_ptr<InventoryItem> old = CurrentItem();
    // Equipping the item already held is an error, not a no-op, so callers that may repeat an item
    // have to compare first, as FixSlot does.
    if (item == old) {
        throw Smeltry::InvalidOperationException(
            fmt::format("Cannot equip item {0} to slot {1}", item->ToString(), ToString()));
    }
    // The replaced item must lose its link, or it would still report this slot as its own.
    if (old != nullptr) old->SetCurrentSlot(nullptr);
    currentItem = item;
    // Needs the slot to be owned by a shared_ptr, otherwise shared_from_this throws. The item's
    // former slot is not told, so a caller moving an item between slots unequips it there first.
    item->SetCurrentSlot(shared_from_this());
    OnItemChanged.Invoke(old, item);
}

void LoadoutSlot::Unequip() {
    std::shared_ptr<InventoryItem> old = CurrentItem();
    // An empty slot returns early and raises no event.
    if (old == nullptr) return;
    old->SetCurrentSlot(nullptr);
    currentItem.reset();
    OnItemChanged.Invoke(old, nullptr);
}

void LoadoutSlot::Unlock() {
    isUnlocked = true;
    OnUnlock.Invoke();
}

bool LoadoutSlot::CanItemFitIn(const std::shared_ptr<InventoryItem>& item, SlotType slotType,
                               const SaveContent& content) {
    // A perk fits either kind of perk slot and needs no content lookup. Skin sets and null match
    // neither cast and end at the final false.
    if (std::dynamic_pointer_cast<PerkInventoryItem>(item)) return SlotTypeExtensions::IsPerkSlot(slotType);
    if (auto gun = std::dynamic_pointer_cast<GunInventoryItem>(item)) {
        if (!SlotTypeExtensions::IsGunSlot(slotType)) return false;
        // With this perk equipped a gun fits both gun slots; without it only the slot type named
        // in its configuration.
        if (SaveGameData::Instance()->Loadout().HasPerkEquipped(Config::PerkType::WeaponExpert)) return true;
        return content.GetGunInfo(gun->GunId()).RequiredSlotType() == slotType;
    }
    return false;
}

std::shared_ptr<LoadoutSlot> Loadout::SlotById(int id) const {
    const auto it = slotsDictionary.find(id);
    return it == slotsDictionary.end() ? nullptr : it->second;
}

int Loadout::GunIdIn(const std::shared_ptr<LoadoutSlot>& slot) {
    if (slot == nullptr) return -1;
    auto gun = std::dynamic_pointer_cast<GunInventoryItem>(slot->CurrentItem());
    // A missing slot, an empty slot and a slot with something other than a gun all give -1.
    return gun ? gun->GunId() : -1;
}

Config::PerkType Loadout::PerkIn(const std::shared_ptr<LoadoutSlot>& slot) {
    if (slot == nullptr) return Config::PerkType::None;
    auto perk = std::dynamic_pointer_cast<PerkInventoryItem>(slot->CurrentItem());
    return perk ? perk->PerkType() : Config::PerkType::None;
}

bool Loadout::HasPrimaryWeapon() const {
    auto slot = PrimaryWeaponSlot();
    return slot != nullptr && slot->CurrentItem() != nullptr;
}

bool Loadout::HasSecondaryWeapon() const {
    auto slot = SecondaryWeaponSlot();
    return slot != nullptr && slot->CurrentItem() != nullptr;
}

int Loadout::PrimaryWeaponGunId() const {
    return GunIdIn(PrimaryWeaponSlot());
}
int Loadout::SecondaryWeaponGunId() const {
    return GunIdIn(SecondaryWeaponSlot());
}
Config::PerkType Loadout::Perk1() const {
    return PerkIn(PerkSlot1());
}
Config::PerkType Loadout::Perk2() const {
    return PerkIn(PerkSlot2());
}

std::array<Config::PerkType, 6> Loadout::GetArcadePerkTypes() const {
    std::array<Config::PerkType, 6> types{};
    // Place i of the result belongs to arcade slot i, and an empty or not yet created slot gives
    // None, so the array keeps its six places.
    for (std::size_t i = 0; i < arcadePerkSlots.size(); ++i) types[i] = PerkIn(arcadePerkSlots[i]);
    return types;
}

std::vector<Config::PerkType> Loadout::ArcadePerks() const {
    const auto types = GetArcadePerkTypes();
    return {types.begin(), types.end()};
}

bool Loadout::HasPerkEquipped(Config::PerkType perkType) const {
    // The mode picks one set of slots: a perk in PERK_1 does not count during arcade mode, nor an
    // arcade perk outside it. Locked slots are passed over in both.
    if (SaveGameData::Instance()->IsArcadeMode()) {
        for (const auto& slot : arcadePerkSlots) {
            // PerkIn also returns None for an empty slot, so the cast is needed to keep a query
            // for None from matching a slot without a perk.
            if (slot != nullptr && slot->IsUnlocked() && PerkIn(slot) == perkType &&
                std::dynamic_pointer_cast<PerkInventoryItem>(slot->CurrentItem())) {
                return true;
            }
        }
        return false;
    }
    for (const auto& slot : {PerkSlot1(), PerkSlot2()}) {
        if (slot != nullptr && slot->IsUnlocked() &&
            std::dynamic_pointer_cast<PerkInventoryItem>(slot->CurrentItem()) && PerkIn(slot) == perkType) {
            return true;
        }
    }
    return false;
}

bool Loadout::TryGetAvailableArcadePerkSlot(std::shared_ptr<LoadoutSlot>& slot) const {
    for (const auto& candidate : arcadePerkSlots) {
        if (candidate != nullptr && candidate->CurrentItem() == nullptr) {
            slot = candidate;
            return true;
        }
    }
    Smeltry::Debug::LogError("Could not find an available perk slot.");
    // Cleared so that the caller does not go on with a slot from an earlier call.
    slot = nullptr;
    return false;
}

void Loadout::Init(const SaveContent& content, Inventory& inventory) {
    const Config::NewGameConfig& newGame = content.NewGame();
    // On a loadout whose lookup is built, these calls find the existing slots and keep their
    // items; on a new one they create them.
    InitSlot(SlotIDs::PRIMARY_WEAPON, newGame.PrimaryWeaponUnlockStrategy());
    InitSlot(SlotIDs::SECONDARY_WEAPON, newGame.SecondaryWeaponUnlockStrategy());
    // Arcade slots are replaced on each Init, so perks placed in them are lost. Their ids 0 to 5
    // are array positions, and they stay out of slots and therefore out of the lookup and the
    // save.
    for (int i = 0; i < kArcadePerkSlotCount; ++i) {
        auto slot = std::make_shared<LoadoutSlot>(i);
        slot->Unlock();
        arcadePerkSlots[static_cast<std::size_t>(i)] = std::move(slot);
    }
    InitSlot(SlotIDs::PERK_1, newGame.Perk1UnlockStrategy());
    InitSlot(SlotIDs::PERK_2, newGame.Perk2UnlockStrategy());
    BuildDictionary();
    validatorInventory = &inventory;
}

void Loadout::InitSlot(int slotId, Config::UnlockStrategy strategy) {
    // Slots read from a file are found only once BuildDictionary has run, so loading has to reach
    // HandleSaveDataLoaded before Init; otherwise a second slot with the same id is appended.
    std::shared_ptr<LoadoutSlot> slot = hasDictionary ? SlotById(slotId) : nullptr;
    if (slot == nullptr) {
        slot = std::make_shared<LoadoutSlot>(slotId);
        slots.push_back(slot);
        // Later slots of this Init must find this one, as they would in a rebuilt lookup.
        if (hasDictionary) slotsDictionary[slotId] = slot;
    }
    // Skipping an unlocked slot keeps OnUnlock from being raised again. A slot is never locked
    // here, so an unlock earned earlier survives whatever the strategy says.
    if (strategy == Config::UnlockStrategy::StartsUnlocked && !slot->IsUnlocked()) slot->Unlock();
}

void Loadout::BuildDictionary() {
    slotsDictionary.clear();
    for (const auto& slot : slots) {
        // A file may hold empty places or two slots with one id; the first one wins.
        if (slot != nullptr) slotsDictionary.try_emplace(slot->ID(), slot);
    }
    hasDictionary = true;
}

void Loadout::SetupInitialLoadout(const std::shared_ptr<InventoryItem>& primary,
                                  const std::shared_ptr<InventoryItem>& secondary) {
    auto primarySlot = PrimaryWeaponSlot();
    if (primarySlot == nullptr)
        throw Smeltry::InvalidOperationException("The loadout has no primary weapon slot");
    if (primary == nullptr) throw Smeltry::ArgumentNullException("primary");
    // The primary gun is in place before the secondary slot is looked up. A null secondary is
    // allowed and leaves that slot as it is.
    primarySlot->Equip(primary);
    if (secondary != nullptr) {
        auto secondarySlot = SecondaryWeaponSlot();
        if (secondarySlot == nullptr) {
            throw Smeltry::InvalidOperationException("The loadout has no secondary weapon slot");
        }
        secondarySlot->Equip(secondary);
    }
}

void Loadout::Validate(const SaveContent& content) {
    // Init supplies the inventory, so it has to run before this.
    if (validatorInventory == nullptr)
        throw Smeltry::InvalidOperationException("The loadout has not been initialised");
    LoadoutValidator(*this, *validatorInventory).Validate(content);
}

void LoadoutValidator::Validate(const SaveContent& content) {
    // The perk lets guns sit in either gun slot, so no placement counts as wrong while it is
    // equipped.
    if (loadout_->HasPerkEquipped(Config::PerkType::WeaponExpert)) return;
    const Config::NewGameConfig& newGame = content.NewGame();
    // The order matters when the starting primary gun sits in the secondary slot: repairing the
    // primary takes it away, and the second call then fills the emptied secondary slot.
    if (auto slot = loadout_->PrimaryWeaponSlot()) {
        FixSlot(*slot, SlotType::PrimaryGunSlot, newGame.StartingPrimaryGunId(), content);
    }
    if (auto slot = loadout_->SecondaryWeaponSlot()) {
        FixSlot(*slot, SlotType::SecondaryGunSlot, newGame.StartingSecondaryGunId(), content);
    }
}

void LoadoutValidator::FixSlot(LoadoutSlot& slot, SlotType slotType, int replacementGunId,
                               const SaveContent& content) {
    std::shared_ptr<GunInventoryItem> replacement = inventory_->FindGun(replacementGunId);
    if (replacement == nullptr) return;  // nothing to repair with
    // An empty slot skips this block and receives the starting gun too.
    if (auto item = slot.CurrentItem()) {
        auto gun = std::dynamic_pointer_cast<GunInventoryItem>(item);
        // A gun of the right type stays, and so does an item that is no gun.
        if (gun == nullptr || content.GetGunInfo(gun->GunId()).RequiredSlotType() == slotType) return;
        // The starting gun is already here though its type differs; equipping it again would
        // throw.
        if (item == replacement) return;
    }
    // The other slot lets go first, since Equip would only redirect the gun's own link and leave
    // it held in two slots.
    if (auto holder = replacement->CurrentSlot()) holder->Unequip();
    slot.Equip(replacement);
}

}  // namespace Grimhollow::Save
