/*
 * Checks that changing the edited perk slot writes the save once and changing nothing writes
 * nothing, and that a perk not owned or held by the other slot is not on offer. SetUp builds a
 * panel by hand with one option per perk; each test then calls Edit to choose the slot before it
 * clicks, which also resets the write count and the sound record.
 */
#include "hub/loadout/loadout_perk_panel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/config/content_library.h"
#include "core/config/perk_config.h"
#include "core/config/perk_type.h"
#include "core/config/wise_ids.h"
#include "engine/audio/audio_engine.h"
#include "foundation/widgets/hover_button.h"
#include "hub/loadout/loadout_test_support.h"

namespace Grimhollow::Hub {
namespace {

// The perk panel with an option for no perk and one per bundled perk, editing perk slot 1.
class LoadoutPerkPanelTest : public Testing::LoadoutFixture {
  protected:
    void SetUp() override {
        LoadoutFixture::SetUp();
        Loadout().PerkSlot1()->Unlock();
        Loadout().PerkSlot2()->Unlock();
        // Starts each test from an empty first slot, so that clicking none at first changes
        // nothing.
        if (Loadout().PerkSlot1()->CurrentItem() != nullptr) Loadout().PerkSlot1()->Unequip();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("PerkPanel");
        // Inactive while the parts are wired, because an option's Awake adds no listeners when its
        // hoverButton is still unset.
        object->SetActive(false);
        panel = object->AddComponent<LoadoutPerkPanel>();
        panel->equippedPerkName = Part<Smeltry::Text>(object, "Name");
        none = MakeOption(object, nullptr);
        for (const auto& perk : Core::CoreScene::ContentLibrary()->PerkLibrary().Perks()) {
            LoadoutPerkOptionButton* option = MakeOption(object, perk.Get());
            if (perk->PerkType() == Config::PerkType::Apprentice) apprentice = option;
            if (perk->PerkType() == Config::PerkType::RockSteady) rockSteady = option;
        }
        object->SetActive(true);
        RunSessionFrames(1);
        ASSERT_NE(apprentice, nullptr);
        ASSERT_NE(rockSteady, nullptr);
    }

    LoadoutPerkOptionButton* MakeOption(Smeltry::Trellin* parent, Config::PerkConfig* perk) {
        Smeltry::Trellin* object = Object(parent, perk != nullptr ? perk->DisplayName() : "None");
        auto* option = object->AddComponent<LoadoutPerkOptionButton>();
        option->perkConfig = perk;
        option->hoverButton = object->AddComponent<Utils::HoverButton>();
        // The remaining decorations stay unset; the option skips those.
        option->buttonOtherSlotEquippedBackground = Object(object, "OtherSlot");
        option->perkEquipSound = WiseIds::EVENTS::PLAY_SFX_UI_CONFIRM;
        option->perkUnequipSound = WiseIds::EVENTS::PLAY_SFX_UI_REJECT;
        panel->loadoutPerkButtons.emplace_back(option);
        return option;
    }
    // Init comes first and the records are cleared last, so later counts cover only what the test
    // itself clicks.
    void Edit(const std::shared_ptr<Save::LoadoutSlot>& slot) {
        panel->Init(slot);
        writes->Take();
        Smeltry::AudioEngine::ClearRecord();
    }
    // Calls the listeners directly, whatever the button's interactable state, so EquipPerk's own
    // checks are tested too.
    static void Click(LoadoutPerkOptionButton* option) { option->hoverButton->onClick.Invoke(); }

    Smeltry::Ref<LoadoutPerkPanel> panel;
    LoadoutPerkOptionButton* none = nullptr;
    LoadoutPerkOptionButton* apprentice = nullptr;
    LoadoutPerkOptionButton* rockSteady = nullptr;
};

TEST_F(LoadoutPerkPanelTest, EachChangeOfTheEditedSlotIsSavedOnce) {
    Edit(Loadout().PerkSlot1());
    Click(none);
    EXPECT_EQ(writes->Take(), 0) << "emptying an empty slot changes nothing";
    EXPECT_EQ(PostedOn(none->GetTrellin()), std::vector<std::uint32_t>{WiseIds::EVENTS::PLAY_SFX_UI_REJECT});

    Click(apprentice);
    EXPECT_EQ(Loadout().Perk1(), Config::PerkType::Apprentice);
    EXPECT_EQ(writes->Take(), 1);
    // EquipPerk finds the owned item already in the slot and returns before Equip.
    Click(apprentice);
    EXPECT_EQ(writes->Take(), 0) << "the slot's own perk again";

    Click(none);
    EXPECT_EQ(Loadout().PerkSlot1()->CurrentItem(), nullptr);
    EXPECT_EQ(writes->Take(), 1);
}

TEST_F(LoadoutPerkPanelTest, ThePerkOfTheOtherSlotCannotBeChosen) {
    // Done before Edit, so that Init already finds the perk in the other slot and this change is
    // not counted as a write.
    Loadout().PerkSlot1()->Equip(Perk(Config::PerkType::Apprentice));
    Edit(Loadout().PerkSlot2());
    EXPECT_FALSE(apprentice->hoverButton->interactable());
    EXPECT_TRUE(apprentice->buttonOtherSlotEquippedBackground->ActiveSelf());
    EXPECT_FALSE(rockSteady->hoverButton->interactable()) << "not owned";
    // The click reaches EquipPerk, which stops because the option is locked.
    Click(rockSteady);
    EXPECT_EQ(Loadout().PerkSlot2()->CurrentItem(), nullptr);
    EXPECT_EQ(writes->Take(), 0);
}

}  // namespace
}  // namespace Grimhollow::Hub
