#include "hub/loadout/loadout_slot_behaviour.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/perk_type.h"
#include "core/config/wise_ids.h"
#include "hub/loadout/loadout_foldered_menu.h"
#include "hub/loadout/loadout_selector.h"
#include "hub/loadout/loadout_test_support.h"

namespace Grimhollow::Hub {
namespace {

using UI::Loadout::SlotType;

class LoadoutSlotBehaviourTest : public Testing::LoadoutFixture {
  protected:
    void SetUp() override {
        LoadoutFixture::SetUp();
        Smeltry::Trellin* menuObject = Smeltry::Trellin::Create("LoadoutMenu");
        menuObject->SetActive(false);
        menu = menuObject->AddComponent<LoadoutFolderedMenu>();
        selector = Part<LoadoutSelector>(menuObject, "Selector");
        menuObject->SetActive(true);
        RunSessionFrames(1);
    }

    LoadoutSlotBehaviour* MakeSlot(int slotId, SlotType type) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Slot" + std::to_string(slotId));
        object->SetActive(false);
        auto* slot = object->AddComponent<LoadoutSlotBehaviour>();
        slot->slotID = slotId;
        slot->type = type;
        slot->positionIndex = slotId;
        slot->button = object->AddComponent<Smeltry::Button>();
        slot->nameText = Part<Smeltry::Text>(object, "Name");
        slot->folderedHubMenu = menu.Get();
        slot->selector = selector.Get();
        slot->nextFolder = selector.Get();
        slot->weaponRenderTargetLibraryAccessService =
            session->DependencyContainer().GetDependency<Gameplay::WeaponRenderTargetLibraryAccessService>();
        object->SetActive(true);
        slot->Init();
        return slot;
    }

    static std::vector<std::string> Names(const std::vector<std::shared_ptr<Save::InventoryItem>>& items) {
        std::vector<std::string> names;
        for (const auto& item : items) names.push_back(item->ToString());
        return names;
    }

    Smeltry::Ref<LoadoutFolderedMenu> menu;
    Smeltry::Ref<LoadoutSelector> selector;
};

TEST_F(LoadoutSlotBehaviourTest, OffersTheGunsOfItsKindThatNoOtherSlotHolds) {
    LoadoutSlotBehaviour* primary = MakeSlot(Save::SlotIDs::PRIMARY_WEAPON, SlotType::PrimaryGunSlot);
    LoadoutSlotBehaviour* secondary = MakeSlot(Save::SlotIDs::SECONDARY_WEAPON, SlotType::SecondaryGunSlot);
    const auto primaryGun = Names({Gun(kB250)});
    const auto secondaryGuns = Names({Gun(kDoubleMad), Gun(kThornback)});
    EXPECT_EQ(Names(primary->GetPossibleItemsForSlot(Loadout().PrimaryWeaponSlot())), primaryGun);
    EXPECT_EQ(Names(secondary->GetPossibleItemsForSlot(Loadout().SecondaryWeaponSlot())), secondaryGuns);

    // Any gun fits either gun slot with the weapon expert on, but the primary's gun stays its own.
    Loadout().PerkSlot1()->Unlock();
    Loadout().PerkSlot1()->Equip(Perk(Config::PerkType::WeaponExpert));
    EXPECT_EQ(Names(secondary->GetPossibleItemsForSlot(Loadout().SecondaryWeaponSlot())), secondaryGuns);
    EXPECT_EQ(Names(primary->GetPossibleItemsForSlot(Loadout().PrimaryWeaponSlot())),
              Names({Gun(kB250), Gun(kThornback)}))
        << "the secondary slot's DoubleMad is not offered";
    Loadout().PrimaryWeaponSlot()->Unequip();
    EXPECT_EQ(Names(secondary->GetPossibleItemsForSlot(Loadout().SecondaryWeaponSlot())),
              Names({Gun(kB250), Gun(kDoubleMad), Gun(kThornback)}));
}

TEST_F(LoadoutSlotBehaviourTest, ASlotWithNothingToOfferNeverOpensTheSelector) {
    menu->Show();
    RunSessionFrames(3);
    // The new game's only perk sits in the first perk slot: the second has nothing to offer.
    Loadout().PerkSlot2()->Unlock();
    const auto apprentice = Inventory().FindPerk(Config::PerkType::Apprentice);
    ASSERT_NE(apprentice, nullptr);
    if (Loadout().PerkSlot1()->CurrentItem() != apprentice) Loadout().PerkSlot1()->Equip(apprentice);

    LoadoutSlotBehaviour* perkSlot = MakeSlot(Save::SlotIDs::PERK_2, SlotType::PerkSlot2);
    LoadoutSlotBehaviour* gunSlot = MakeSlot(Save::SlotIDs::SECONDARY_WEAPON, SlotType::SecondaryGunSlot);
    std::vector<int> selected;
    const Smeltry::Subscription perkHeard =
        perkSlot->OnSlotSelected.Add([&](int index) { selected.push_back(index); });
    const Smeltry::Subscription gunHeard =
        gunSlot->OnSlotSelected.Add([&](int index) { selected.push_back(index); });

    perkSlot->button->onClick.Invoke();
    RunSessionFrames(3);
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(menu->FolderHistory().size(), 1u) << "still on the slot page";

    gunSlot->button->onClick.Invoke();
    RunSessionFrames(3);
    EXPECT_EQ(selected, std::vector<int>{Save::SlotIDs::SECONDARY_WEAPON});
    ASSERT_EQ(menu->FolderHistory().size(), 2u);
    EXPECT_EQ(menu->CurrentFolder(), selector.Get());
    EXPECT_EQ(selector->CurrentSlot(), Loadout().SecondaryWeaponSlot());
}

}  // namespace
}  // namespace Grimhollow::Hub
