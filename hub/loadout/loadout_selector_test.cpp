/*
 * Tests browsing, equipping on close, loadout repair, the wallet text and the new flag of the
 * loadout selector. Open and Close start the page's tasks and run enough frames for them to
 * finish, so a test sees settled state after each call. Guns and perks come from the fixture's
 * save, and results are read from the slots, the selector's indices and its texts.
 */
#include "hub/loadout/loadout_selector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/config/perk_type.h"
#include "core/save/currency_wallet.h"
#include "core/save/gun_data.h"
#include "foundation/game_utils/localization_utils.h"
#include "hub/loadout/loadout_test_support.h"

namespace Grimhollow::Hub {
namespace {

using UI::UiAnimationType;
using UI::Loadout::SlotType;

// Only the arrows, the wallet text and the name text are assigned. The panels, preview, pips and
// animators stay unset, so the tests also run the selector's paths for absent references, and
// opening or closing has no animation to wait for.
class LoadoutSelectorTest : public Testing::LoadoutFixture {
  protected:
    void SetUp() override {
        LoadoutFixture::SetUp();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Selector");
        object->SetActive(false);
        selector = object->AddComponent<LoadoutSelector>();
        selector->nextButton = Part<Smeltry::Button>(object, "Next");
        selector->previousButton = Part<Smeltry::Button>(object, "Previous");
        selector->toiletRollsText = Part<Smeltry::Text>(object, "Wallet");
        selector->weaponName = Part<Smeltry::Text>(object, "Name");
        object->SetActive(true);
        RunSessionFrames(1);
    }

    void Open(const std::shared_ptr<Save::LoadoutSlot>& slot, SlotType type) {
        selector->SetSlot(slot, type);
        selector->ShowAsync(UiAnimationType::Forward).Forget(runner);
        RunSessionFrames(4);
    }
    void Close() {
        selector->HideAsync(UiAnimationType::Backward).Forget(runner);
        RunSessionFrames(4);
    }
    // Invokes the click event directly, so it reaches the selector even when the arrow is hidden.
    // The 8 frames outlast the slide's two 0.2 s waits; with too few, the arrows would still be
    // locked.
    void Next() {
        selector->nextButton->onClick.Invoke();
        RunSessionFrames(8);
    }
    bool Shown(const Smeltry::Ref<Smeltry::Button>& arrow) const { return arrow->GetTrellin()->ActiveSelf(); }

    Smeltry::Ref<LoadoutSelector> selector;
};

TEST_F(LoadoutSelectorTest, BrowsesWithoutWrappingAndEquipsTheShownGunOnlyWhenTheIndexMoved) {
    const auto slot = Loadout().SecondaryWeaponSlot();
    int changes = 0;
    // Counts every change of the slot's item, which shows that guns passed while browsing are
    // never equipped on the way.
    const Smeltry::Subscription heard =
        slot->OnItemChanged.Add([&](const std::shared_ptr<Save::InventoryItem>&,
                                    const std::shared_ptr<Save::InventoryItem>&) { ++changes; });
    Open(slot, SlotType::SecondaryGunSlot);
    ASSERT_EQ(selector->AvailableItems().size(), 3u);
    EXPECT_EQ(selector->CurrentItemIndex(), 0) << "the slot's own DoubleMad first";
    EXPECT_TRUE(Shown(selector->nextButton));
    EXPECT_FALSE(Shown(selector->previousButton));
    Close();
    EXPECT_EQ(changes, 0) << "closing on the slot's own gun equips nothing";

    Open(slot, SlotType::SecondaryGunSlot);
    Next();
    EXPECT_EQ(selector->CurrentItemIndex(), 1);
    EXPECT_TRUE(Shown(selector->nextButton));
    EXPECT_TRUE(Shown(selector->previousButton));
    Next();
    EXPECT_EQ(selector->CurrentItemIndex(), 2);
    EXPECT_FALSE(Shown(selector->nextButton));
    // The hidden arrow is pressed once more: at index 2 of 3 SlideFlow returns before changing
    // anything.
    Next();
    EXPECT_EQ(selector->CurrentItemIndex(), 2) << "no wrap-around past the last gun";
    Close();
    // One change for two steps: only the gun shown at closing, the third in the list, reaches the
    // slot.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(GunIn(slot), kPitchfork);
}

TEST_F(LoadoutSelectorTest, AnEmptyGunSlotGetsTheFirstFittingGunOnClosing) {
    const auto slot = Loadout().SecondaryWeaponSlot();
    slot->Unequip();
    Open(slot, SlotType::SecondaryGunSlot);
    // Equipped is -1 and shown is 0, so closing without browsing still finds a difference and
    // equips the first gun.
    EXPECT_EQ(selector->EquippedItemIndex(), -1);
    EXPECT_EQ(selector->CurrentItemIndex(), 0);
    Close();
    EXPECT_EQ(GunIn(slot), kDoubleMad);
}

TEST_F(LoadoutSelectorTest, ClosingAPerkSlotRepairsTheGunSlotsAfterTheWeaponExpertWentAway) {
    const auto perkSlot = Loadout().PerkSlot1();
    perkSlot->Unlock();
    perkSlot->Equip(Perk(Config::PerkType::WeaponExpert));
    Loadout().PrimaryWeaponSlot()->Unequip();
    // The B250 goes into the secondary slot while WeaponExpert is equipped, and the primary slot
    // is left empty. Once the perk is gone, that arrangement has to be undone.
    Loadout().SecondaryWeaponSlot()->Equip(Gun(kB250));
    Open(perkSlot, SlotType::PerkSlot1);
    perkSlot->Unequip();
    // A perk slot skips the equipping branch of HideAsync, so the repair has to come from the
    // validation that follows it.
    Close();
    EXPECT_EQ(GunIn(Loadout().SecondaryWeaponSlot()), kDoubleMad) << "the starting secondary is back";
    EXPECT_EQ(GunIn(Loadout().PrimaryWeaponSlot()), kB250);
}

TEST_F(LoadoutSelectorTest, TheWalletTextFollowsTheWalletWhileOpen) {
    Save::CurrencyWallet& wallet = Inventory().CurrencyWallet();
    // Adjust takes a difference, so subtracting the present amount brings the wallet to 1250
    // whatever the fixture started with.
    wallet.Adjust(1250 - wallet.Amount());
    Open(Loadout().PrimaryWeaponSlot(), SlotType::PrimaryGunSlot);
    const std::string tp = Utils::LocalizationUtils::GetTranslation("Menus/TP");
    EXPECT_EQ(selector->toiletRollsText->text(), "<cspace=-0.08em>1250 </cspace>" + tp);
    // No frames run between this and the check, so the text has to change within the wallet's own
    // notification.
    wallet.Adjust(-250);
    EXPECT_EQ(selector->toiletRollsText->text(), "<cspace=-0.08em>1000 </cspace>" + tp);
}

TEST_F(LoadoutSelectorTest, BrowsingToAGunClearsItsNewFlagInMemoryOnly) {
    Save::GunDataEntry* entry = SaveData().GunData().TryGetGunDataEntry(kThornback);
    ASSERT_NE(entry, nullptr);
    // The flag goes on the second gun in the secondary list. Opening draws the first, the slot's
    // own DoubleMad, so the flag must survive until Next.
    entry->SetIsNew(true);
    Open(Loadout().SecondaryWeaponSlot(), SlotType::SecondaryGunSlot);
    EXPECT_TRUE(entry->IsNew()) << "not shown yet";
    Next();
    EXPECT_FALSE(entry->IsNew());
    // No write was recorded: clearing the flag changes the save data but does not store it.
    EXPECT_EQ(writes->Take(), 0);
}

}  // namespace
}  // namespace Grimhollow::Hub
