/*
 * Checks how the launch panel's loadout card follows the save and when its button works as a
 * shortcut. SetUp wires a previewer, its card and four slot buttons by hand and puts the player on
 * the mission select node. Each test first changes the save, then calls HandleSceneInitialized and
 * Init in that order, because the previewer takes its slots and onboarding step from the save as
 * it stands by then. Time moves only through RunSessionFrames, after which the tests read the card
 * through Shown, the pips and the player's current node.
 */
#include "hub/loadout/loadout_previewer_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/perk_type.h"
#include "core/save/onboarding_data.h"
#include "engine/ui/rect_transform.h"
#include "hub/loadout/loadout_foldered_menu.h"
#include "hub/loadout/loadout_pips.h"
#include "hub/loadout/loadout_preview_animator.h"
#include "hub/loadout/loadout_slot_behaviour.h"
#include "hub/loadout/loadout_test_support.h"
#include "hub/ui/canvas_animator.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_movement_service.h"

namespace Grimhollow::Hub {
namespace {

using UI::Loadout::SlotType;

// The launch panel's card and shortcut over the loadout menu's four slot buttons, at the mission
// select's node beside the loadout's. Frames are 1/8 s.
class LoadoutPreviewerButtonTest : public Testing::LoadoutFixture {
  protected:
    // The preview object is built inactive and activated only once its button, menu, node, slots
    // and card are assigned, so whatever runs on activation finds them. Injection and the move to
    // the starting node come after that.
    void SetUp() override {
        LoadoutFixture::SetUp();
        AddModel(kB250);
        AddModel(kDoubleMad);
        loadoutNode = MakeNode("Loadout", {0.0f, 0.0f, 4.0f});
        missionSelectNode = MakeNode("MissionSelect", {4.0f, 0.0f, 0.0f}, {loadoutNode});
        // The two nodes refer to each other, so one has to exist first: loadoutNode is made
        // without a neighbour and gets its link back here.
        Link(loadoutNode, {missionSelectNode});
        Smeltry::Trellin* menuObject = Smeltry::Trellin::Create("LoadoutMenu");
        loadoutMenu = menuObject->AddComponent<LoadoutFolderedMenu>();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("LoadoutPreview");
        object->SetActive(false);
        previewer = object->AddComponent<LoadoutPreviewerButton>();
        previewer->button = object->AddComponent<Smeltry::Button>();
        previewer->loadoutFolderedMenu = loadoutMenu.Get();
        previewer->loadoutNavNode = loadoutNode;
        // The order guns first, then perks is what the cycle test reads back as pips 0 to 3.
        for (const auto& [id, type] : std::vector<std::pair<int, SlotType>>{{0, SlotType::PrimaryGunSlot},
                                                                            {1, SlotType::SecondaryGunSlot},
                                                                            {2, SlotType::PerkSlot1},
                                                                            {3, SlotType::PerkSlot2}}) {
            auto* slot = Part<LoadoutSlotBehaviour>(menuObject, "Slot" + std::to_string(id));
            slot->slotID = id;
            slot->type = type;
            previewer->loadoutSlots.emplace_back(slot);
        }
        Smeltry::Trellin* cardObject = Object(object, "Card");
        cardObject->AddComponent<Smeltry::RectTransform>();
        card = cardObject->AddComponent<LoadoutPreviewAnimator>();
        card->canvasAnimator = cardObject->AddComponent<UI::CanvasAnimator>();
        card->itemImage = Part<Smeltry::Image>(cardObject, "Item");
        card->weaponImageMain = Part<Smeltry::RawImage>(cardObject, "Main");
        card->weaponImageAlt = Part<Smeltry::RawImage>(cardObject, "Alt");
        card->pips = Part<LoadoutPips>(cardObject, "Pips");
        for (int i = 0; i < 4; ++i)
            card->pips->pips.emplace_back(Part<Smeltry::Image>(cardObject, "Pip" + std::to_string(i)));
        previewer->loadoutPreviewAnimator = card.Get();
        object->SetActive(true);
        session->DependencyContainer().InjectToSceneObjects(true);
        // The shortcut test needs the player away from loadoutNode, or arriving there would prove
        // nothing.
        Move(missionSelectNode, Gameplay::MoveMode::Instant);
        RunSessionFrames(3);
    }

    void EquipBothPerks() {
        // Each perk slot is unlocked before it is filled. RockSteady is the perk without an icon
        // that the cycle test expects in fourth place.
        Loadout().PerkSlot1()->Unlock();
        Loadout().PerkSlot2()->Unlock();
        Loadout().PerkSlot1()->Equip(Perk(Config::PerkType::Apprentice));
        Loadout().PerkSlot2()->Equip(Perk(Config::PerkType::RockSteady));
    }
    // What the card shows: "main", "alt" or the perk icon's name.
    std::string Shown() const {
        // The gun images are tested before the perk image, so an enabled gun image decides the
        // answer. An enabled perk image without an icon gives an empty string, which differs from
        // "nothing", the answer when no image is enabled.
        if (card->weaponImageMain->Enabled()) return "main " + std::to_string(library->PreviousMainGunId());
        if (card->weaponImageAlt->Enabled()) return "alt " + std::to_string(library->PreviousAltGunId());
        return card->itemImage->Enabled() ? card->ItemSprite().Name() : "nothing";
    }

    Gameplay::NavNodes::NavNode* loadoutNode = nullptr;
    Gameplay::NavNodes::NavNode* missionSelectNode = nullptr;
    Smeltry::Ref<LoadoutFolderedMenu> loadoutMenu;
    Smeltry::Ref<LoadoutPreviewerButton> previewer;
    Smeltry::Ref<LoadoutPreviewAnimator> card;
};

TEST_F(LoadoutPreviewerButtonTest, TheCardCyclesTheEquippedSlotsEveryTwoPointSevenSeconds) {
    EquipBothPerks();
    previewer->HandleSceneInitialized();
    previewer->Init();
    ASSERT_EQ(previewer->EquippedSlots().size(), 4u);
    std::vector<std::string> shown{Shown()};
    std::vector<int> pips{card->pips->CurrentSelected()};
    // Each slot changes 2.35 s into its cycle; sampled 0.25 s after.
    RunSessionFrames(21);
    // The period of 2.7 s is no whole number of 1/8 s frames, so steps of 22 and 21 frames
    // alternate. Samples fall at 2.625, 5.375, 8.0 and 10.75 s, each 0.25 to 0.325 s after the
    // changes at 2.35, 5.05, 7.75 and 10.45 s. Equal steps of 21 or 22 would drift away from the
    // changes.
    for (int cycle = 0; cycle < 4; ++cycle) {
        shown.push_back(Shown());
        pips.push_back(card->pips->CurrentSelected());
        RunSessionFrames(cycle % 2 == 0 ? 22 : 21);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"main 5", "alt 2", "perk_apprentice", "", "main 5"}))
        << "the perk without an icon shows an empty icon";
    EXPECT_EQ(pips, (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST_F(LoadoutPreviewerButtonTest, OneEquippedSlotStandsStill) {
    Loadout().SecondaryWeaponSlot()->Unequip();
    previewer->HandleSceneInitialized();
    previewer->Init();
    EXPECT_EQ(previewer->EquippedSlots().size(), 1u);
    EXPECT_FALSE(card->IsCycling());
    // 30 frames are 3.75 s, longer than one 2.7 s cycle, so a card that still cycled would have
    // moved on.
    RunSessionFrames(30);
    EXPECT_EQ(Shown(), "main 5");
}

TEST_F(LoadoutPreviewerButtonTest, TheShortcutWorksOnlyPastTheFirstOnboardingStepAtSceneStart) {
    struct Case {
        Save::OnboardingState state;
        bool leads;
    };
    // The case that stays put runs first: the other one ends at loadoutNode, and nothing in the
    // loop brings the player back.
    for (const Case c : {Case{Save::OnboardingState::State1_LevelSelect, false},
                         Case{Save::OnboardingState::State2_GunRange, true}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        Save::OnboardingData& onboarding = SaveData().OnboardingData();
        // Both cases share one save, so the onboarding data is reset before a case sets its own
        // step.
        onboarding = Save::OnboardingData();
        if (c.state == Save::OnboardingState::State2_GunRange)
            onboarding.TryMoveToNextState(Save::OnboardingState::State1_LevelSelect);
        ASSERT_EQ(onboarding.OnboardingState(), c.state);
        previewer->HandleSceneInitialized();
        previewer->Init();
        previewer->button->onClick.Invoke();
        // 12 frames are 1.5 s, time for the walk to the neighbouring node to finish.
        RunSessionFrames(12);
        EXPECT_EQ(movement->CurrentNode(), c.leads ? loadoutNode : missionSelectNode);
        EXPECT_EQ(loadoutMenu->ShouldGoBackToMissionSelect(), c.leads);
        if (c.leads) {
            EXPECT_FALSE(card->IsCycling()) << "the card stops on the way";
        }
    }
}

}  // namespace
}  // namespace Grimhollow::Hub
