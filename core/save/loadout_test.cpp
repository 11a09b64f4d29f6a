/*
 * Exercises single slots and a whole loadout: the two-way link between slot and item, the events,
 * the perk lookups, the fit rules and the validation of equipped guns. A slot keeps only a weak
 * reference to its item, so a test that reads an item back must hold it in a local or hand it to
 * the inventory. Tests that need missions, guns or a running game call StartUpContent first and
 * then work on the fixture's Game(), while the plain slot tests do without it. The arcade cases
 * also flip a flag in the current session, which changes which slots the perk lookup reads.
 */
#include "core/save/loadout.h"

#include <gtest/gtest.h>

#include "core/save/save_test_support.h"

namespace Grimhollow::Save {
namespace {

using Hub::UI::Loadout::SlotType;

class LoadoutTest : public Testing::SaveFixture {};

// Follows one slot through equip, swap, refused equip and unequip, and checks both ends of the
// link after the swap. The list of changes at the end proves which of the calls raised the event.
TEST_F(LoadoutTest, EquipLinksTheItemAndTheSlotBothWaysAndRaisesTheChange) {
    // make_shared is needed because the slot derives from enable_shared_from_this, which can only
    // answer a shared pointer for an object that already has a shared owner.
    auto slot = std::make_shared<LoadoutSlot>(SlotIDs::PRIMARY_WEAPON);
    auto first = std::make_shared<GunInventoryItem>(5);
    auto second = std::make_shared<GunInventoryItem>(3);
    // Each pair is the item before and the item after, in the order the events arrive.
    std::vector<std::pair<std::shared_ptr<InventoryItem>, std::shared_ptr<InventoryItem>>> changes;
    auto subscription = slot->OnItemChanged.Add(
        [&changes](std::shared_ptr<InventoryItem> before, std::shared_ptr<InventoryItem> after) {
            changes.emplace_back(before, after);
        });
    slot->Equip(first);
    slot->Equip(second);
    EXPECT_EQ(slot->CurrentItem(), second);
    EXPECT_EQ(second->CurrentSlot(), slot);
    EXPECT_EQ(first->CurrentSlot(), nullptr) << "the replaced item lets go of the slot";
    // A try block instead of EXPECT_THROW, so that the message can be compared too. It joins both
    // ToString results: gun 3 gives the item part, and PRIMARY_WEAPON, which is 0, gives
    // "LoadoutSlot 0".
    try {
        slot->Equip(second);
        FAIL() << "equipped the item the slot holds";
    } catch (const Smeltry::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cannot equip item GunInventoryItem (gun 3) to slot LoadoutSlot 0");
    }
    EXPECT_FALSE(slot->CanEquip(second));
    slot->Unequip();
    slot->Unequip();  // an empty slot raises nothing
    // Five calls, three events: the first equip, the swap and the first unequip. The refused equip
    // adds nothing, so the swap stays at index 1 and the unequip at index 2.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[1],
              std::make_pair(std::shared_ptr<InventoryItem>(first), std::shared_ptr<InventoryItem>(second)));
    EXPECT_EQ(changes[2].second, nullptr);
    EXPECT_EQ(second->CurrentSlot(), nullptr);
}

TEST_F(LoadoutTest, UnlockRaisesEveryTime) {
    // A slot on the stack is enough here, since no item is linked to it.
    LoadoutSlot slot(2);
    int raised = 0;
    auto subscription = slot.OnUnlock.Add([&raised] { ++raised; });
    slot.Unlock();
    slot.Unlock();
    EXPECT_TRUE(slot.IsUnlocked());
    EXPECT_EQ(raised, 2);
}

// The getters answer sentinel values for an empty slot, -1 for a gun and None for a perk, so
// callers need no null check on the item.
TEST_F(LoadoutTest, EmptySlotsReadAsNoGunAndNoPerk) {
    StartUpContent();
    Loadout loadout;
    Inventory inventory;
    loadout.Init(content, inventory);
    EXPECT_EQ(loadout.PrimaryWeaponGunId(), -1);
    EXPECT_EQ(loadout.Perk1(), Config::PerkType::None);
    EXPECT_FALSE(loadout.HasPrimaryWeapon());
    loadout.PrimaryWeaponSlot()->Equip(std::make_shared<PerkInventoryItem>(Config::PerkType::BigHead));
    EXPECT_EQ(loadout.PrimaryWeaponGunId(), -1) << "a perk in a gun slot is no gun";
    // The list has one entry for each of the six arcade slots, with None for an empty one, so its
    // length does not depend on what is equipped.
    EXPECT_EQ(loadout.ArcadePerks(), std::vector<Config::PerkType>(6, Config::PerkType::None));
}

// Init may run on a loadout that already has its slots. It must then fill gaps only: a new slot
// object would drop the equipped item and the subscribers, and resetting the lock would take away
// progress.
TEST_F(LoadoutTest, InitKeepsReadSlotsAddsMissingOnesAndNeverLocksAnOpenSlot) {
    StartUpContent();
    Loadout& loadout = Game().SavedLoadout();
    // Held as a pointer so that the later comparison is about object identity, not about equal
    // contents.
    const auto primary = loadout.PrimaryWeaponSlot();
    loadout.PerkSlot2()->Unlock();
    loadout.Init(content, Game().SavedInventory());
    // The four main slots, ids 0 to 3. The arcade slots are kept apart and do not count here.
    EXPECT_EQ(loadout.Slots().size(), 4u);
    EXPECT_EQ(loadout.PrimaryWeaponSlot(), primary) << "an existing slot is kept";
    EXPECT_TRUE(loadout.PerkSlot2()->IsUnlocked());
    for (const auto& slot : loadout.ArcadePerkSlots()) {
        ASSERT_NE(slot, nullptr);
        EXPECT_TRUE(slot->IsUnlocked());
    }
}

TEST_F(LoadoutTest, PerksCountOnlyInOpenSlotsAndArcadeModeLooksAtTheArcadeSlots) {
    StartUpContent();
    Loadout& loadout = Game().SavedLoadout();
    auto expert = std::make_shared<PerkInventoryItem>(Config::PerkType::WeaponExpert);
    // Equipping works on a locked slot as well; the lock only matters when perks are counted. The
    // local keeps the perk alive, as it is not in the inventory.
    loadout.PerkSlot2()->Equip(expert);
    EXPECT_FALSE(loadout.HasPerkEquipped(Config::PerkType::WeaponExpert)) << "perk slot 2 is locked";
    loadout.PerkSlot2()->Unlock();
    EXPECT_TRUE(loadout.HasPerkEquipped(Config::PerkType::WeaponExpert));
    // From here the lookup reads the arcade slots instead of the main ones, so the expert perk in
    // open slot 2 no longer counts.
    Game().CurrentSessionData().ArcadeModeSessionData()->SetIsArcadeMode(true);
    EXPECT_FALSE(loadout.HasPerkEquipped(Config::PerkType::WeaponExpert)) << "the arcade slots are empty";
    std::shared_ptr<LoadoutSlot> free;
    // Each pass takes the slot that the lookup offers and fills it, so the next pass must find
    // another. After six passes none is left, and the seventh request fails and logs.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(loadout.TryGetAvailableArcadePerkSlot(free));
        auto perk = std::make_shared<PerkInventoryItem>(Config::PerkType::ExtraMag);
        Game().Inventory().AddItem(perk);  // the run's inventory owns what its slots hold
        free->Equip(perk);
    }
    EXPECT_TRUE(loadout.HasPerkEquipped(Config::PerkType::ExtraMag));
    EXPECT_FALSE(loadout.TryGetAvailableArcadePerkSlot(free));
    EXPECT_TRUE(log.Contains("Could not find an available perk slot."));
}

// Covers the fit rules for guns and perks, then the two kinds of bad input: a null item simply
// does not fit, while a gun id without a configuration, here 42, throws.
TEST_F(LoadoutTest, AGunFitsItsOwnSlotTypeOrAnyGunSlotWithWeaponExpert) {
    StartUpContent();
    auto primaryGun = std::make_shared<GunInventoryItem>(5);
    auto perk = std::make_shared<PerkInventoryItem>(Config::PerkType::Apprentice);
    EXPECT_TRUE(LoadoutSlot::CanItemFitIn(primaryGun, SlotType::PrimaryGunSlot, content));
    EXPECT_FALSE(LoadoutSlot::CanItemFitIn(primaryGun, SlotType::SecondaryGunSlot, content));
    EXPECT_FALSE(LoadoutSlot::CanItemFitIn(primaryGun, SlotType::PerkSlot1, content));
    EXPECT_TRUE(LoadoutSlot::CanItemFitIn(perk, SlotType::PerkSlot2, content));
    EXPECT_FALSE(LoadoutSlot::CanItemFitIn(perk, SlotType::PrimaryGunSlot, content));
    EXPECT_FALSE(LoadoutSlot::CanItemFitIn(nullptr, SlotType::PrimaryGunSlot, content));
    EXPECT_THROW(
        LoadoutSlot::CanItemFitIn(std::make_shared<GunInventoryItem>(42), SlotType::PrimaryGunSlot, content),
        Smeltry::KeyNotFoundException);
    auto expert = std::make_shared<PerkInventoryItem>(Config::PerkType::WeaponExpert);
    // The inventory becomes the owner before the slot gets its weak reference. The fit check has
    // no loadout parameter, so the perk has to be equipped in the running game's loadout to count.
    Game().Inventory().AddItem(expert);
    Game().Loadout().PerkSlot1()->Equip(expert);
    // The same gun and slot type were refused above; the equipped perk is the only difference.
    EXPECT_TRUE(LoadoutSlot::CanItemFitIn(primaryGun, SlotType::SecondaryGunSlot, content));
}

TEST_F(LoadoutTest, TheValidatorPutsTheStartingGunBackWhereASlotHoldsAGunItCannotTake) {
    StartUpContent();
    Loadout& loadout = Game().Loadout();
    Inventory& inventory = Game().Inventory();
    // Gun 1 is a secondary gun; in the primary slot it is replaced by the starting primary, gun 5.
    loadout.SecondaryWeaponSlot()->Unequip();
    // Both slots are emptied before the guns are crossed over, because Equip does not take an item
    // out of the slot it was in.
    loadout.PrimaryWeaponSlot()->Unequip();
    loadout.SecondaryWeaponSlot()->Equip(inventory.FindGun(5));
    loadout.PrimaryWeaponSlot()->Equip(inventory.FindGun(1));
    loadout.Validate(content);
    // Gun 5 moves from the secondary slot to the primary one, which leaves the secondary empty and
    // open for the starting secondary, gun 2.
    EXPECT_EQ(loadout.PrimaryWeaponGunId(), 5);
    EXPECT_EQ(loadout.SecondaryWeaponGunId(), 2)
        << "the secondary slot lost gun 5 and got the starting secondary";
    // The displaced gun 1 stays in the inventory without a slot; it is not moved to the secondary
    // slot, although it is a secondary gun.
    EXPECT_EQ(inventory.FindGun(1)->CurrentSlot(), nullptr);
}

}  // namespace
}  // namespace Grimhollow::Save
