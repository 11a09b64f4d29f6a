/*
 * Declares the player's saved loadout and the validator that repairs it. The slots live in a
 * vector, which is the saved part, while an id map derived from it serves the named getters and so
 * must be rebuilt after loading. Init completes the slots and supplies the inventory;
 * SetupInitialLoadout and Validate depend on it having run.
 */
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "core/config/perk_type.h"
#include "core/config/unlock_strategy.h"
#include "core/save/i_loadout.h"
#include "core/save/inventory.h"
#include "core/save/loadout_slot.h"
#include "core/save/save_data_interfaces.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Save {

class Loadout;

// Puts the starting guns back where a loadout holds a gun its slot cannot take.
class LoadoutValidator {
  public:
    // Keeps plain pointers to both arguments and owns neither, so they must outlive the validator.
    // Loadout::Validate makes a temporary one per call.
    LoadoutValidator(Loadout& loadout, Inventory& inventory) : loadout_(&loadout), inventory_(&inventory) {}
    void Validate(const SaveContent& content);

  private:
    // Changes nothing when the inventory does not hold the replacement gun.
    void FixSlot(LoadoutSlot& slot, Hub::UI::Loadout::SlotType slotType, int replacementGunId,
                 const SaveContent& content);
    Loadout* loadout_;
    Inventory* inventory_;
};

class Loadout : public ILoadout, public ISaveDataLoadedHandler {
    SMELTRY_TYPE(Loadout, void)
  public:
    static constexpr int kArcadePerkSlotCount = 6;

    Loadout() = default;
    // Declaring the moves removes the implicit copies, so two loadouts cannot end up sharing slot
    // objects. The validator's inventory is moved as a bare pointer and still refers to the one
    // given to Init.
    Loadout(Loadout&&) noexcept = default;
    Loadout& operator=(Loadout&&) noexcept = default;

    // Null until the lookup is built, or if no slot has that id; this holds for the next three
    // getters too.
    std::shared_ptr<LoadoutSlot> PrimaryWeaponSlot() const { return SlotById(SlotIDs::PRIMARY_WEAPON); }
    std::shared_ptr<LoadoutSlot> SecondaryWeaponSlot() const { return SlotById(SlotIDs::SECONDARY_WEAPON); }
    std::shared_ptr<LoadoutSlot> PerkSlot1() const { return SlotById(SlotIDs::PERK_1); }
    std::shared_ptr<LoadoutSlot> PerkSlot2() const { return SlotById(SlotIDs::PERK_2); }
    const std::vector<std::shared_ptr<LoadoutSlot>>& Slots() const { return slots; }
    const std::array<std::shared_ptr<LoadoutSlot>, kArcadePerkSlotCount>& ArcadePerkSlots() const {
        return arcadePerkSlots;
    }
    const std::map<int, std::shared_ptr<LoadoutSlot>>& SlotsDictionary() const { return slotsDictionary; }

    bool HasPrimaryWeapon() const override;
    bool HasSecondaryWeapon() const override;
    int PrimaryWeaponGunId() const override;
    int SecondaryWeaponGunId() const override;
    Config::PerkType Perk1() const override;
    Config::PerkType Perk2() const override;
    std::vector<Config::PerkType> ArcadePerks() const override;
    std::array<Config::PerkType, 6> GetArcadePerkTypes() const;
    bool HasPerkEquipped(Config::PerkType perkType) const override;
    bool TryGetAvailableArcadePerkSlot(std::shared_ptr<LoadoutSlot>& slot) const;

    void Init(const SaveContent& content, Inventory& inventory);
    void InitSlot(int slotId, Config::UnlockStrategy strategy);
    // To be called again after slots changes in bulk, because the getters read the map and not the
    // vector.
    void BuildDictionary();
    void SetupInitialLoadout(const std::shared_ptr<InventoryItem>& primary,
                             const std::shared_ptr<InventoryItem>& secondary);
    void Validate(const SaveContent& content);
    void HandleSaveDataLoaded() override { BuildDictionary(); }

    // Only the vector is described, so arcade perks and the lookup are not saved.
    static void Describe(Smeltry::TypeBuilder<Loadout>& t) { t.Field("slots", &Loadout::slots); }

  private:
    std::shared_ptr<LoadoutSlot> SlotById(int id) const;
    static int GunIdIn(const std::shared_ptr<LoadoutSlot>& slot);
    static Config::PerkType PerkIn(const std::shared_ptr<LoadoutSlot>& slot);

    // Holds null pointers until Init, which is why the readers test each slot.
    std::array<std::shared_ptr<LoadoutSlot>, kArcadePerkSlotCount> arcadePerkSlots;
    std::vector<std::shared_ptr<LoadoutSlot>> slots;
    // The inventory the validator repairs against, given by Init; it outlives the loadout's use.
    Inventory* validatorInventory = nullptr;
    std::map<int, std::shared_ptr<LoadoutSlot>> slotsDictionary;
    // Tells a lookup that was built but is empty from one never built; InitSlot searches and
    // updates the map only when this is set.
    bool hasDictionary = false;
};

}  // namespace Grimhollow::Save
