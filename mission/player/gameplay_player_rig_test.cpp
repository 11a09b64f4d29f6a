/*
 * Loads the player rig into a test scene and checks how the gun behaviour, the two hands, the belt
 * and the guns move weapons between hand and holster. The fixture loads a fresh rig for each test,
 * and a test then calls Init with a loadout to get its guns. Controller and head input goes in as
 * JSON events stamped with frame numbers, and RunUntil advances frames until a condition holds or
 * its budget runs out. The last tests load the hub rig and ask for a template that does not exist.
 */
#include "mission/player/gameplay_player_rig.h"

#include <gtest/gtest.h>

#include <string>

#include "combat/guns/ghost_item.h"
#include "combat/guns/gun.h"
#include "combat/guns/magazine_reloader.h"
#include "combat/guns/magazine_scanner.h"
#include "core/input/input_consumer.h"
#include "core/vr/vr_player_rig.h"
#include "engine/data/json_utility.h"
#include "engine/object/exceptions.h"
#include "engine/object/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/testing/allocation_counter.h"
#include "ingame_ui/pause/pause_menu_invoker.h"
#include "mission/navigation/player_navigation_behaviour.h"
#include "mission/player/abstract_holdable.h"
#include "mission/player/gameplay_hand.h"
#include "mission/player/hub_player_rig.h"
#include "mission/player/mission_player_gun_behaviour.h"
#include "mission/player/player_belt.h"
#include "mission/player/player_rig_test_support.h"
#include "mission/player/rig_loader.h"
#include "mission/session/gameplay_player_access_service.h"
#include "mission/session/hub_player_access_service.h"

namespace Grimhollow::Gameplay {
namespace {

using Testing::TestLoadout;
using Weapons::Gun;

class GameplayPlayerRigTest : public Testing::PlayerRigFixture {
  protected:
    // The rig exposes its gun behaviour by the abstract type, so the cast reaches the mission
    // members, such as the two hands, and fails the setup if the template carries another kind. A
    // fatal failure here keeps the test body from running, which is why the tests use rig and
    // behaviour unchecked.
    void SetUp() override {
        PlayerRigFixture::SetUp();
        rig = LoadRig();
        ASSERT_NE(rig, nullptr);
        behaviour = dynamic_cast<MissionPlayerGunBehaviour*>(rig->GunBehaviour());
        ASSERT_NE(behaviour, nullptr);
    }

    // Left and right are fixed sides of the rig, while PrimaryHand and SecondaryHand follow the
    // dominant hand and can trade places.
    GameplayHand* Right() const { return behaviour->rightHand.Get(); }
    GameplayHand* Left() const { return behaviour->leftHand.Get(); }
    // Hands report what they hold by interface, so a gun is compared through its holdable and not
    // through the gun itself.
    IHoldableItem* HoldableOf(const Gun* gun) const { return gun->GunHoldable(); }

    GameplayPlayerRig* rig = nullptr;
    MissionPlayerGunBehaviour* behaviour = nullptr;
};

TEST_F(GameplayPlayerRigTest,
       InitWithTheNewGamesLoadoutHoldsThePrimaryAtOnceAndHolstersTheSecondaryAsAGhost) {
    // No frame runs in this test, so everything checked below has to be finished when Init
    // returns.
    behaviour->Init(&Save::SaveGameData::Instance()->Loadout(), Platform::HandType::Right);

    Gun* primary = behaviour->PrimaryGun();
    Gun* secondary = behaviour->SecondaryGun();
    ASSERT_NE(primary, nullptr);
    ASSERT_NE(secondary, nullptr);
    EXPECT_EQ(primary->GunId(), 5);
    EXPECT_EQ(secondary->GunId(), 2);
    EXPECT_EQ(behaviour->PrimaryHand(), Right());
    EXPECT_EQ(Right()->CurrentHeldItem(), HoldableOf(primary)) << "held within the call";
    EXPECT_EQ(primary->GetTransform()->Parent(), Right()->GetTransform());
    EXPECT_TRUE(primary->IsActivated());
    // The primary gun refuses a plain release but accepts a swap: the hand can change to the other
    // gun but cannot simply be emptied.
    EXPECT_FALSE(primary->GunHoldable()->CanBeReleased());
    EXPECT_TRUE(primary->GunHoldable()->CanBeSwapped());

    EXPECT_EQ(Left()->CurrentHeldItem(), nullptr);
    EXPECT_EQ(secondary->GetTransform()->Parent(), rig->Belt()->SecondaryWeaponSlot());
    EXPECT_EQ(secondary->GetTransform()->LocalPosition(), glm::vec3(0.0f));
    EXPECT_TRUE(secondary->GhostGun()->IsShown());
    // The holstered gun keeps its place in the slot while its visible object is switched off and
    // the ghost stands in for it. Taking the gun in hand flips both.
    EXPECT_FALSE(secondary->GunObject()->GetTrellin()->ActiveSelf()) << "only the ghost shows in the holster";
    EXPECT_FALSE(secondary->IsActivated());

    // Each gun seats its first magazine from its reserve, so the belt offers none yet.
    ASSERT_NE(primary->Reloader(), nullptr);
    EXPECT_TRUE(primary->HasMagazine());
    EXPECT_TRUE(secondary->HasMagazine());
    EXPECT_FALSE(primary->Reloader()->IsShown());
    EXPECT_FALSE(secondary->Reloader()->IsShown());
    EXPECT_EQ(rig->Belt()->TotalVisibleReloaders(), 0);
    EXPECT_FALSE(rig->Belt()->backgroundSprite->Enabled());
    // The reloader's name carries both the gun object's name and the gun id, so it can be told
    // apart from the other gun's.
    EXPECT_EQ(primary->Reloader()->GetTrellin()->Name(),
              "Reloader(" + primary->GetTrellin()->Name() + ":gunId-5)");
    EXPECT_EQ(behaviour->Guns().size(), 2u);
}

TEST_F(GameplayPlayerRigTest, TheAccessServiceHandsOutTheRigsParts) {
    // The checks compare pointers, which shows that the service passes on this rig's own parts and
    // not merely parts of the right type.
    GameplayPlayerAccessService access(rig);
    EXPECT_EQ(access.PlayerTransform(), rig->GetTransform());
    EXPECT_EQ(access.GunBehaviour(), behaviour);
    EXPECT_EQ(access.Belt(), rig->Belt());
    EXPECT_EQ(access.InputConsumer(), rig->MainRig()->InputConsumer());
    ASSERT_NE(access.PauseMenuInvoker(), nullptr);
    // The rig has no accessor for the invoker, so the test climbs to the root to prove that it
    // belongs to this rig.
    EXPECT_EQ(access.PauseMenuInvoker()->GetTransform()->Root(), rig->GetTransform());
    EXPECT_EQ(access.PlayerHead(), rig->MainRig()->Head());
    ASSERT_NE(access.PlayerNavigationBehaviour(), nullptr);
    EXPECT_EQ(access.PlayerNavigationBehaviour()->GetTransform()->Root(), rig->GetTransform());
}

TEST_F(GameplayPlayerRigTest, ALoadoutWithoutAPrimaryWeaponFailsBeforeAnyGunIsMade) {
    // Id 0 leaves the primary slot empty while the secondary, gun 2, is valid. Only a check made
    // before any gun is built can then leave the gun list empty.
    TestLoadout noPrimary(0, 2);
    try {
        behaviour->Init(&noPrimary, Platform::HandType::Right);
        // Reached only when Init returns normally. An exception of another type passes the handler
        // and fails the test too.
        ADD_FAILURE() << "no exception";
    } catch (const Smeltry::InvalidOperationException& e) {
        EXPECT_EQ(std::string(e.what()), MissionPlayerGunBehaviour::kNoPrimaryWeaponMessage);
    }
    EXPECT_TRUE(behaviour->Guns().empty());
    EXPECT_EQ(rig->Belt()->GetReloader(2), nullptr) << "not even the secondary gun's reloader";
    EXPECT_EQ(behaviour->SecondaryGun(), nullptr);
}

TEST_F(GameplayPlayerRigTest, AGunLevelWithoutConfigurationNamesTheLevel) {
    // A save from a build with more upgrade levels than this one.
    Smeltry::JsonUtility::FromJsonOverwrite(
        R"({"gunDataEntries": [{"gunId": 5, "level": 7, "currentGunSkinIndex": 0, "isNew": false}]})",
        Save::SaveGameData::Instance()->GunData());
    // Called by hand after the overwrite and before Init, so that whatever the callback derives
    // from the entries follows the new level.
    Save::SaveGameData::Instance()->GunData().OnAfterDeserialize();
    // With no secondary gun, the failure can come from gun 5 only.
    TestLoadout loadout(5, 0);
    try {
        behaviour->Init(&loadout, Platform::HandType::Right);
        ADD_FAILURE() << "no exception";
    } catch (const Smeltry::InvalidOperationException& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot get config for level 7. It doesn't exist");
    }
}

TEST_F(GameplayPlayerRigTest, ReachingToTheHolsterAndGrabbingSwapsGunsAndLettingGoBringsThePrimaryBack) {
    behaviour->Init(&Save::SaveGameData::Instance()->Loadout(), Platform::HandType::Right);
    Gun* primary = behaviour->PrimaryGun();
    Gun* secondary = behaviour->SecondaryGun();
    RunFrames(12);  // the belt settles at the waist
    // Read only after the belt has settled; an earlier position would send the hand to a place the
    // holster has since left.
    const glm::vec3 holster = rig->Belt()->SecondaryWeaponSlot()->Position();
    const int now = Smeltry::Time::frameCount();
    // The hand arrives at now + 1 and the grip closes at now + 8. The frames between let the
    // sensor, which scans every third frame, focus the holstered gun before the press.
    Script("{\"frame\": " + std::to_string(now + 1) +
           ", \"type\": \"pose\", \"device\": \"RightHand\", \"position\": [" + std::to_string(holster.x) +
           ", " + std::to_string(holster.y) + ", " + std::to_string(holster.z) +
           "]}, {\"frame\": " + std::to_string(now + 8) +
           ", \"type\": \"feature\", \"device\": \"RightHand\", \"usage\": \"Grip\", \"value\": 1}");

    ASSERT_TRUE(RunUntil([&] { return Right()->CurrentHeldItem() == HoldableOf(secondary); }, 200));
    EXPECT_TRUE(secondary->IsActivated());
    EXPECT_TRUE(secondary->GunObject()->GetTrellin()->ActiveSelf());
    EXPECT_FALSE(secondary->GhostGun()->IsShown());
    EXPECT_EQ(primary->GetTransform()->Parent(), rig->Belt()->SecondaryWeaponSlot())
        << "parked in the holster";
    // The sensor refuses disabled items, so the hand, still resting at the holster, cannot focus
    // the parked gun.
    EXPECT_FALSE(primary->GunHoldable()->Enabled());
    EXPECT_FALSE(primary->IsActivated());

    Script("{\"frame\": " + std::to_string(Smeltry::Time::frameCount() + 1) +
           ", \"type\": \"feature\", \"device\": \"RightHand\", \"usage\": \"Grip\", \"value\": 0}");
    // An instant grab is over within its call and would never be seen between frames, so finding a
    // grab in progress proves that the primary gun flies back over time.
    ASSERT_TRUE(RunUntil([&] { return Right()->CurrentGrabbingItem() != nullptr; }, 50));
    EXPECT_EQ(Right()->CurrentGrabbingItem(), HoldableOf(primary)) << "a timed grab of the primary gun";
    EXPECT_EQ(secondary->GetTransform()->Parent(), rig->Belt()->SecondaryWeaponSlot());
    EXPECT_TRUE(secondary->GhostGun()->IsShown());
    EXPECT_TRUE(primary->GunHoldable()->Enabled());
    ASSERT_TRUE(RunUntil([&] { return Right()->CurrentHeldItem() == HoldableOf(primary); }, 50));
    EXPECT_TRUE(primary->IsActivated());
    EXPECT_EQ(primary->GetTransform()->Parent(), Right()->GetTransform());
}

TEST_F(GameplayPlayerRigTest, InToggleModeTheSecondPressLetsGoAndTheUnreleasablePrimaryNeverGoes) {
    behaviour->Init(&Save::SaveGameData::Instance()->Loadout(), Platform::HandType::Right);
    Right()->SetUseToggleGrabMode(true);
    Gun* primary = behaviour->PrimaryGun();
    Gun* secondary = behaviour->SecondaryGun();
    RunFrames(12);
    const glm::vec3 holster = rig->Belt()->SecondaryWeaponSlot()->Position();
    // Reads the frame count at each call, so offsets count from the moment a script is put
    // together and not from the start of the test.
    const auto at = [](int frame) { return std::to_string(Smeltry::Time::frameCount() + frame); };
    const auto grip = [&](int frame, float value) {
        return "{\"frame\": " + at(frame) +
               R"(, "type": "feature", "device": "RightHand", "usage": "Grip", "value": )" +
               std::to_string(value) + "}";
    };
    // A press and a let-go with the hand at rest: the primary gun cannot be released.
    Script(grip(1, 1.0f) + ", " + grip(3, 0.0f));
    // Six frames cover both the press at 1 and the let-go at 3, so neither of them has dropped the
    // gun.
    RunFrames(6);
    EXPECT_EQ(Right()->CurrentHeldItem(), HoldableOf(primary));

    Script("{\"frame\": " + at(1) + R"(, "type": "pose", "device": "RightHand", "position": [)" +
           std::to_string(holster.x) + ", " + std::to_string(holster.y) + ", " + std::to_string(holster.z) +
           "]}, " + grip(8, 1.0f) + ", " + grip(10, 0.0f));
    ASSERT_TRUE(RunUntil([&] { return Right()->CurrentHeldItem() == HoldableOf(secondary); }, 100));
    // The gun cannot be held before the press at frame 8 and the control opens at frame 10, so ten
    // more frames are sure to reach past the let-go.
    RunFrames(10);
    EXPECT_EQ(Right()->CurrentHeldItem(), HoldableOf(secondary)) << "letting go of the control keeps it";

    // The secondary gun can be released, unlike the primary, so this press drops it. The primary
    // then comes back without a further press.
    Script(grip(1, 1.0f) + ", " + grip(3, 0.0f));
    ASSERT_TRUE(RunUntil([&] { return Right()->CurrentHeldItem() != HoldableOf(secondary); }, 20))
        << "the next press lets go";
    EXPECT_TRUE(RunUntil([&] { return Right()->CurrentHeldItem() == HoldableOf(primary); }, 50));
}

TEST_F(GameplayPlayerRigTest, ALeftHandedResumeMovesTheHeldGunAcrossAtOnce) {
    behaviour->Init(&Save::SaveGameData::Instance()->Loadout(), Platform::HandType::Right);
    Gun* primary = behaviour->PrimaryGun();

    pauseMenu->OnResume.Invoke();
    EXPECT_EQ(behaviour->PrimaryHand(), Right()) << "still right-handed: nothing moves";

    // The dominant hand is taken from the options when the menu resumes, so the option has to be
    // set before the event is raised.
    Options().SetDominantHand(Platform::HandType::Left);
    pauseMenu->OnResume.Invoke();
    EXPECT_EQ(behaviour->PrimaryHand(), Left());
    EXPECT_EQ(behaviour->SecondaryHand(), Right());
    EXPECT_EQ(behaviour->PrimaryGun(), primary);
    // No frame has run since the event: the release from one hand and the grab by the other both
    // finish inside Invoke.
    EXPECT_EQ(Left()->CurrentHeldItem(), HoldableOf(primary));
    EXPECT_EQ(primary->GetTransform()->Parent(), Left()->GetTransform());
    EXPECT_EQ(Right()->CurrentHeldItem(), nullptr);
    EXPECT_TRUE(primary->IsActivated());
    // Letting go of a gun can otherwise park it in the holster or call the primary back to its old
    // hand, and either would undo the move.
    EXPECT_NE(primary->GetTransform()->Parent(), rig->Belt()->SecondaryWeaponSlot())
        << "the swap's own releases neither park nor recall the gun";
}

TEST_F(GameplayPlayerRigTest, TheApprenticeEjectsAnEmptyMagazineOnOneTickAndReloadsOnALaterOne) {
    TestLoadout apprentice(5, 2, Config::PerkType::Apprentice);
    behaviour->Init(&apprentice, Platform::HandType::Right);
    Gun* primary = behaviour->PrimaryGun();
    // The gun starts loaded; fire it empty with the magazine still in.
    ASSERT_TRUE(primary->HasMagazine());
    EXPECT_FALSE(primary->Reloader()->IsShown());
    // Both numbers are taken before the first shot: full is one magazine's load, and the final
    // checks measure against it and the untouched reserve.
    const int reserve = primary->Reloader()->ReserveAmmo();
    const int full = primary->RemainingAmmo();
    // Each pull waits for the slide to come back from the last shot.
    for (int shot = 0; shot < full; ++shot) {
        // A try made while the slide is still moving fires nothing and leaves the count as it was,
        // so the pull is repeated until one round has gone. Ending each try with the trigger at 0
        // makes the next one a new pull.
        const int before = primary->RemainingAmmo();
        ASSERT_TRUE(RunUntil(
            [&] {
                primary->UpdateTrigger(1.0f);
                primary->UpdateTrigger(0.0f);
                return primary->RemainingAmmo() < before;
            },
            72));
    }
    ASSERT_EQ(primary->RemainingAmmo(), 0);
    ASSERT_TRUE(primary->HasMagazine());

    // The magazine has to come out and go in at separate moments. Were both done on one tick, this
    // wait would never see the gun without a magazine.
    ASSERT_TRUE(RunUntil([&] { return !primary->HasMagazine(); }, 80)) << "ejected without player action";
    EXPECT_TRUE(primary->Reloader()->IsShown());
    EXPECT_EQ(primary->Reloader()->ReserveAmmo(), reserve) << "not on the same tick";
    ASSERT_TRUE(RunUntil([&] { return primary->HasMagazine(); }, 80));
    EXPECT_TRUE(RunUntil([&] { return !primary->IsReloading(); }, 40));
    EXPECT_EQ(primary->RemainingAmmo(), full);
    // The reload costs one whole magazine: with 10 rounds to a magazine and 40 in reserve,
    // ejecting would leave 40 and reloading 30.
    EXPECT_EQ(primary->Reloader()->ReserveAmmo(), reserve - full);
    EXPECT_FALSE(primary->Reloader()->IsShown());
    EXPECT_FALSE(primary->MagazineScanner()->HintsVisible());
}

TEST_F(GameplayPlayerRigTest, TheAutomaticReloadWaitsWhileItsGunIsPutAway) {
    TestLoadout apprentice(5, 2, Config::PerkType::Apprentice);
    behaviour->Init(&apprentice, Platform::HandType::Right);
    Gun* secondary = behaviour->SecondaryGun();
    // No frame runs inside this loop, so the automatic reload gets no chance to act before the gun
    // is empty.
    while (secondary->RemainingAmmo() > 0) {
        secondary->UpdateTrigger(1.0f);
        secondary->UpdateTrigger(0.0f);
    }
    const int reserve = secondary->Reloader()->ReserveAmmo();
    // The perk is active and the magazine empty, so being in the holster is what holds the reload
    // back during these frames.
    RunFrames(70);
    EXPECT_TRUE(secondary->HasMagazine()) << "a holstered gun's empty magazine stays in";
    EXPECT_EQ(secondary->Reloader()->ReserveAmmo(), reserve);
}

TEST_F(GameplayPlayerRigTest, AWarmFrameOfTheRigAllocatesNothing) {
    behaviour->Init(&Save::SaveGameData::Instance()->Loadout(), Platform::HandType::Right);
    // Far enough out that the guard shows its marker and arrow and darkens the view.
    Script(R"({"frame": 2, "type": "pose", "device": "Head", "position": [1.3, 1.6, 0.4]})");
    // Warm-up: allocations made on first use, or while the guard's display comes up, fall into
    // these frames and not into the count.
    RunFrames(90);
    // Must be created after the warm-up and right before the measured frames, as a single
    // allocation fails the test.
    Smeltry::Testing::AllocationCounter counter;
    RunFrames(30);
    EXPECT_EQ(counter.Allocations(), 0u);
}

// The shared pointer is taken by value, so the coroutine keeps its own share and can still write
// the result if the test leaves early on a failed check.
Smeltry::Task<> LoadHubRig(std::shared_ptr<Smeltry::Ref<HubPlayerRig>> out) {
    *out = co_await HubPlayerRig::LoadAsync();
}

TEST_F(GameplayPlayerRigTest, TheHubRigLoadsFromItsTemplateAndItsAccessServiceHandsOutItsParts) {
    auto out = std::make_shared<Smeltry::Ref<HubPlayerRig>>();
    Smeltry::SharedTask<void> load = LoadHubRig(out).Start(runner);
    // The load needs frames to finish, and out may be read only after that; until then it holds an
    // empty reference.
    ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 10));
    HubPlayerRig* hub = out->Get();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->MainRig(), nullptr);
    HubPlayerAccessService access(hub);
    EXPECT_EQ(access.PlayerRig(), hub->MainRig());
    EXPECT_EQ(access.PlayerTransform(), hub->MainRig()->GetTransform());
    EXPECT_EQ(access.InputConsumer(), hub->MainRig()->InputConsumer());
    EXPECT_NE(access.BackInvoker(), nullptr);
    EXPECT_EQ(access.BackInvoker(), hub->BackInvoker());
    EXPECT_EQ(access.PauseMenuInvoker(), hub->PauseMenuInvoker());
    EXPECT_EQ(hub->GetComponentInChildren<GameplayHand>(), nullptr) << "no gameplay hands in the hub";
}

// Awaits the load and drops its result, so a failure passes through the co_await into the task
// that the test watches.
Smeltry::Task<> LoadMissing() {
    co_await LoadRigAsync<GameplayPlayerRig>("NoSuchRig");
}

TEST_F(GameplayPlayerRigTest, AMissingTemplateFailsTheLoad) {
    Smeltry::SharedTask<void> load = LoadMissing().Start(runner);
    // A failed load counts as completed as well, so the wait ends either way and the next check
    // tells the two apart.
    ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 10));
    EXPECT_TRUE(load.IsFaulted());
}

}  // namespace
}  // namespace Grimhollow::Gameplay
