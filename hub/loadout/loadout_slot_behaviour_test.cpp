/*
 * Tests the slot button against a real new game: which items it offers, when a click opens the
 * selector, and how hover and click scale its parts. The fixture builds a foldered menu with a
 * selector, and MakeSlot wires slot buttons to both. Tests then change the saved loadout directly,
 * fire clicks or pointer events, and run frames before looking at the menu or the transforms. The
 * pictures are left out by MakeSlot, so a test that needs one adds it itself.
 */
#include "hub/loadout/loadout_slot_behaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/config/perk_type.h"
#include "core/config/wise_ids.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/raw_image.h"
#include "hub/loadout/loadout_foldered_menu.h"
#include "hub/loadout/loadout_selector.h"
#include "hub/loadout/loadout_test_support.h"

namespace Grimhollow::Hub {
namespace {

using UI::Loadout::SlotType;

class LoadoutSlotBehaviourTest : public Testing::LoadoutFixture {
  protected:
    void SetUp() override {
        // The base fixture has to come first, as it creates the save and the session that slots
        // read from.
        LoadoutFixture::SetUp();
        Smeltry::Trellin* menuObject = Smeltry::Trellin::Create("LoadoutMenu");
        menuObject->SetActive(false);
        menu = menuObject->AddComponent<LoadoutFolderedMenu>();
        selector = Part<LoadoutSelector>(menuObject, "Selector");
        menuObject->SetActive(true);
        RunSessionFrames(1);
    }

    // The object stays inactive until its fields are filled, so it is activated fully wired. Init
    // is called by hand afterwards because it looks the slot up by slotID and hooks the button.
    LoadoutSlotBehaviour* MakeSlot(int slotId, SlotType type) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Slot" + std::to_string(slotId));
        object->SetActive(false);
        auto* slot = object->AddComponent<LoadoutSlotBehaviour>();
        slot->slotID = slotId;
        slot->type = type;
        // Equal to the slot id, so the index heard through OnSlotSelected can be compared with a
        // slot id directly.
        slot->positionIndex = slotId;
        slot->button = object->AddComponent<Smeltry::Button>();
        slot->nameText = Part<Smeltry::Text>(object, "Name");
        slot->folderedHubMenu = menu.Get();
        slot->selector = selector.Get();
        // The selector plays both parts: it receives the slot and is the folder that opens.
        slot->nextFolder = selector.Get();
        slot->weaponRenderTargetLibraryAccessService =
            session->DependencyContainer().GetDependency<Gameplay::WeaponRenderTargetLibraryAccessService>();
        object->SetActive(true);
        slot->Init();
        return slot;
    }

    // Turns items into text so that a failed comparison prints readable names. The order is kept,
    // which means the expectations also pin the inventory order.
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
    // DoubleMad sits in the secondary slot itself and is still expected, since a slot offers its
    // own item along with the free ones.
    const auto secondaryGuns = Names({Gun(kDoubleMad), Gun(kThornback), Gun(kPitchfork)});
    EXPECT_EQ(Names(primary->GetPossibleItemsForSlot(Loadout().PrimaryWeaponSlot())), primaryGun);
    EXPECT_EQ(Names(secondary->GetPossibleItemsForSlot(Loadout().SecondaryWeaponSlot())), secondaryGuns);

    // Any gun fits either gun slot with the weapon expert on, but the primary's gun stays its own.
    Loadout().PerkSlot1()->Unlock();
    // Widens what fits, not what is free: the primary gains Thornback and Pitchfork, while the
    // secondary's list does not change because B250 is still held.
    Loadout().PerkSlot1()->Equip(Perk(Config::PerkType::WeaponExpert));
    EXPECT_EQ(Names(secondary->GetPossibleItemsForSlot(Loadout().SecondaryWeaponSlot())), secondaryGuns);
    EXPECT_EQ(Names(primary->GetPossibleItemsForSlot(Loadout().PrimaryWeaponSlot())),
              Names({Gun(kB250), Gun(kThornback), Gun(kPitchfork)}))
        << "the secondary slot's DoubleMad is not offered";
    // With the primary empty, B250 has no holder any more and joins the secondary's list, in first
    // place as in the inventory.
    Loadout().PrimaryWeaponSlot()->Unequip();
    EXPECT_EQ(Names(secondary->GetPossibleItemsForSlot(Loadout().SecondaryWeaponSlot())),
              Names({Gun(kB250), Gun(kDoubleMad), Gun(kThornback), Gun(kPitchfork)}));
}

TEST_F(LoadoutSlotBehaviourTest, ASlotWithNothingToOfferNeverOpensTheSelector) {
    menu->Show();
    RunSessionFrames(3);
    // The new game's only perk sits in the first perk slot: the second has nothing to offer.
    Loadout().PerkSlot2()->Unlock();
    const auto apprentice = Inventory().FindPerk(Config::PerkType::Apprentice);
    ASSERT_NE(apprentice, nullptr);
    // Makes sure the perk is held by the first slot whatever the new game equipped; left free, it
    // would be on offer to the second slot and the click would go through.
    if (Loadout().PerkSlot1()->CurrentItem() != apprentice) Loadout().PerkSlot1()->Equip(apprentice);

    LoadoutSlotBehaviour* perkSlot = MakeSlot(Save::SlotIDs::PERK_2, SlotType::PerkSlot2);
    LoadoutSlotBehaviour* gunSlot = MakeSlot(Save::SlotIDs::SECONDARY_WEAPON, SlotType::SecondaryGunSlot);
    std::vector<int> selected;
    const Smeltry::Subscription perkHeard =
        perkSlot->OnSlotSelected.Add([&](int index) { selected.push_back(index); });
    const Smeltry::Subscription gunHeard =
        gunSlot->OnSlotSelected.Add([&](int index) { selected.push_back(index); });

    // The slot is unlocked and interactable, so the click gets as far as the empty item list and
    // returns there, before the event and the menu.
    perkSlot->button->onClick.Invoke();
    RunSessionFrames(3);
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(menu->FolderHistory().size(), 1u) << "still on the slot page";

    gunSlot->button->onClick.Invoke();
    RunSessionFrames(3);
    EXPECT_EQ(selected, std::vector<int>{Save::SlotIDs::SECONDARY_WEAPON});
    // Two entries: the slot page and the selector opened on top of it.
    ASSERT_EQ(menu->FolderHistory().size(), 2u);
    EXPECT_EQ(menu->CurrentFolder(), selector.Get());
    EXPECT_EQ(selector->CurrentSlot(), Loadout().SecondaryWeaponSlot());
}

// Hover grows the button, and a gun slot's picture with it; a click settles the button and peaks
// the picture before it rests at its hovered size; leaving brings both back.
TEST_F(LoadoutSlotBehaviourTest, HoverAndClickScaleTheButtonAndTheGunSlotsPicture) {
    menu->Show();
    RunSessionFrames(3);
    struct Case {
        const char* name;
        int slotId;
        SlotType type;
        // A gun's picture grows to 1.2 under the pointer, while a perk's stays at 1.0 because
        // HandleHover scales pictures for gun slots alone.
        float hoveredPicture;
    };
    for (const Case c : {Case{"gun", Save::SlotIDs::SECONDARY_WEAPON, SlotType::SecondaryGunSlot, 1.2f},
                         Case{"perk", Save::SlotIDs::PERK_1, SlotType::PerkSlot1, 1.0f}}) {
        SCOPED_TRACE(c.name);
        // A locked slot would light its outline but not scale, and its click would be rejected, so
        // the perk case needs this before MakeSlot runs Init.
        Loadout().PerkSlot1()->Unlock();
        LoadoutSlotBehaviour* slot = MakeSlot(c.slotId, c.type);
        Smeltry::Transform* picture = nullptr;
        if (c.type == SlotType::SecondaryGunSlot) {
            // Added after Init, which works because the picture is looked up each time a tween is
            // started. Init found none, so the resting picture colour stays white here.
            slot->gunImage = Part<Smeltry::RawImage>(slot->GetTrellin(), "Gun");
            picture = slot->gunImage->GetTrellin()->GetTransform();
        } else {
            slot->itemImage = Part<Smeltry::Image>(slot->GetTrellin(), "Icon");
            picture = slot->itemImage->GetTrellin()->GetTransform();
        }
        Smeltry::Transform* buttonScale = slot->button->GetTrellin()->GetTransform();
        // Runs half a second and gives the picture's largest scale on the way.
        const auto settle = [&] {
            float largest = picture->LocalScale().x;
            // At 72 frames a second these 36 frames far outlast the 0.1 second tweens. Sampling
            // after each frame catches the click's peak, which is gone again by the end.
            for (int i = 0; i < 36; ++i) {
                RunSessionFrames(1);
                largest = std::max(largest, picture->LocalScale().x);
            }
            return largest;
        };
        // The handlers ignore the event data, so an empty event will do.
        Smeltry::PointerEventData pointer{nullptr};
        slot->OnPointerEnter(pointer);
        settle();
        EXPECT_NEAR(buttonScale->LocalScale().x, LoadoutSlotBehaviour::SCALE_UP_BUTTON_VALUE, 1e-4f);
        EXPECT_NEAR(picture->LocalScale().y, c.hoveredPicture, 1e-4f);

        slot->button->onClick.Invoke();
        const float peak = settle();
        EXPECT_NEAR(buttonScale->LocalScale().x, 1.0f, 1e-4f) << "the click settles the button";
        // The wide tolerance allows for sampling: each half of the click lasts about 3.6 frames,
        // so no frame need land exactly on 1.3.
        EXPECT_NEAR(peak, LoadoutSlotBehaviour::SCALE_UP_CLICK_ITEM_VALUE, 0.05f);
        // The perk's picture ends at 1.2 as well, having gone from 1.0 to 1.3 and back down.
        // Checks here use x, y and z in turn, as the scale is uniform.
        EXPECT_NEAR(picture->LocalScale().z, LoadoutSlotBehaviour::SCALE_UP_ITEM_VALUE, 1e-4f);

        slot->OnPointerExit(pointer);
        settle();
        EXPECT_NEAR(buttonScale->LocalScale().x, 1.0f, 1e-4f);
        // The perk's picture keeps the 1.2 its click left behind, since HandleHoverEnd scales
        // pictures back for gun slots alone.
        EXPECT_NEAR(picture->LocalScale().x, c.type == SlotType::SecondaryGunSlot ? 1.0f : 1.2f, 1e-4f)
            << "only a gun slot's picture shrinks on leaving";
        // The click opened the selector, so the menu is sent back and given time before the next
        // case clicks.
        menu->HandleBackRequested();
        RunSessionFrames(20);
    }
}

}  // namespace
}  // namespace Grimhollow::Hub
