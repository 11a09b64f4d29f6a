/*
 * Plays the tutorial steps on a player rig with its guns, dialogue and audio record, and checks
 * when a step ends, what it says and what it leaves behind. A test builds a step with Make, fills
 * its fields, starts it with Run and then advances frames while it acts as the player through
 * Press, Load, Shoot or the hand. The member finished tells whether the step started last has
 * ended, and lines are counted as posts of their audio event. Services sit in a container as plain
 * pointers, so the container must go before they do.
 */
#include <gtest/gtest.h>

#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/guns/gun.h"
#include "combat/guns/magazine_reloader.h"
#include "combat/targets/basic_shooting_target.h"
#include "combat/weapons/bullet.h"
#include "core/config/layer_masks.h"
#include "core/config/wise_ids.h"
#include "core/save/save_game_data.h"
#include "core/save/tutorial_data.h"
#include "engine/async/task.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/time.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/transform.h"
#include "foundation/di/dependency_container.h"
#include "mission/flow/combat_service.h"
#include "mission/flow/combat_test_support.h"
#include "mission/loot/loot_feedback_animators.h"
#include "mission/loot/loot_nodes.h"
#include "mission/player/abstract_holdable.h"
#include "mission/player/gameplay_hand.h"
#include "mission/player/mission_player_gun_behaviour.h"
#include "mission/player/player_rig_test_support.h"
#include "mission/session/gameplay_player_access_service.h"
#include "mission/session/time_service.h"
#include "mission/world/elevator.h"
#include "range/double_tap_dummy.h"
#include "scoring/coolshots/cool_shot_service.h"
#include "story/dialogue/dialogue_service.h"
#include "story/tutorial/arcade_tutorial_node_switch_weapon.h"
#include "story/tutorial/audio_reminder.h"
#include "story/tutorial/hint_arrow_animator.h"
#include "story/tutorial/tutorial_guns.h"
#include "story/tutorial/tutorial_node_arcade_secondary_reload.h"
#include "story/tutorial/tutorial_node_arcade_tp.h"
#include "story/tutorial/tutorial_node_double_tap.h"
#include "story/tutorial/tutorial_node_eject_magazine.h"
#include "story/tutorial/tutorial_node_firing_guns.h"
#include "story/tutorial/tutorial_node_insert_magazine.h"
#include "story/tutorial/tutorial_node_shot_target.h"
#include "story/tutorial/tutorial_node_switch_weapon.h"

namespace Grimhollow::Tutorial {
namespace {

using Gameplay::Targets::BasicShootingTarget;
using Gameplay::Weapons::Gun;
using Tarsk::Utils::AsyncActions::ActionContext;

// Wraps a step so that its end shows in a flag. The flag is written after the step's task has
// returned, so it must outlive the run; Run passes a fixture member.
Smeltry::Task<> Drive(Smeltry::Task<> run, bool* finished) {
    co_await std::move(run);
    *finished = true;
}

// The mission rig with the new game's guns in hand, the session's line player and clock, and the
// content's lines: 301 lasts 1.5 s after a 0.3 s lead-in, 101 is a 3 s radio line.
class TutorialStepsTest : public Gameplay::Testing::PlayerRigFixture {
  protected:
    static constexpr std::uint32_t kShortLine = 301;
    // What the audio record shows when the short line sounds; the tests count it with Posted.
    static constexpr std::uint32_t kShortEvent = 1982935194;
    static constexpr std::uint32_t kLongLine = 101;

    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = PlayerRigFixture::MakeSettings();
        s.audio.startupBanks = {"Audio/SampleBank.json"};
        return s;
    }
    // The order matters: the guns are set up before the access service is built on the rig, and
    // the three services are in the container before Make injects from it. The perk is read here,
    // so a derived fixture sets it in its constructor, which runs before SetUp.
    void SetUp() override {
        PlayerRigFixture::SetUp();
        rig = LoadRig();
        ASSERT_NE(rig, nullptr);
        behaviour = rig->GunBehaviour();
        Save::ILoadout* loadout = &Save::SaveGameData::Instance()->Loadout();
        if (perk != Config::PerkType::None) {
            // The new game's guns with the perk in a slot.
            perkLoadout = std::make_unique<Gameplay::Testing::TestLoadout>(
                loadout->PrimaryWeaponGunId(), loadout->SecondaryWeaponGunId(), perk);
            // The member keeps the loadout alive after SetUp, since Init gets only a pointer.
            loadout = perkLoadout.get();
        }
        behaviour->Init(loadout, Platform::HandType::Right);
        access = std::make_unique<Gameplay::GameplayPlayerAccessService>(rig);
        dialogue = std::make_unique<Dialogue::DialogueService>(Core::CoreScene::ContentLibrary());
        time = std::make_unique<Gameplay::TimeService>();
        container = std::make_unique<Sockwell::DependencyContainer>();
        container->Add(access.get());
        container->Add(dialogue.get());
        container->Add(time.get());
        Dialogue::DialogueService::RefreshSetDialogues();
        bullet = Smeltry::Trellin::Create("Bullet")->AddComponent<Gameplay::Weapons::Bullet>();
        // Comes last, so that sounds posted during set-up do not enter the counts.
        Smeltry::AudioEngine::ClearRecord();
    }
    // Undoes SetUp backwards: the container first, as it holds bare pointers to the services, then
    // the services, then the rig underneath them.
    void TearDown() override {
        container.reset();
        time.reset();
        dialogue.reset();
        access.reset();
        PlayerRigFixture::TearDown();
    }
    // Creates the component on an object of its own and injects it before returning. Its fields
    // are still at their defaults then, so a test fills them before it runs frames.
    template <class T>
    T* Make(const char* name) {
        T* component = Smeltry::Trellin::Create(name)->AddComponent<T>();
        container->InjectTo(component);
        return component;
    }
    // The interval is the pause between its lines; the default of 5 leaves room to act while
    // nothing is said.
    AudioReminder* Reminder(std::uint32_t line, float interval = 5.0f) {
        auto* reminder = Make<AudioReminder>("Reminder");
        reminder->DialogueLines = {{line}};
        reminder->timeInterval = interval;
        return reminder;
    }
    // The weapon-switch lesson with short lines and long reminders, the re-grab one only when
    // asked. Its gun hand grabs in toggle mode, so a grab holds without the grip pressed (otherwise
    // the next frame lets the gun go, and its belt slot with it).
    TutorialNodeSwitchWeapon* SwitchLesson(bool withReGrabReminder) {
        behaviour->SecondaryHand()->SetUseToggleGrabMode(true);
        auto* step = Make<TutorialNodeSwitchWeapon>("Switch");
        step->introVoLine = kShortLine;
        step->successVoLine = kShortLine;
        step->successVoPrimaryHandLine = kShortLine;
        step->endingVo1Line = kShortLine;
        step->endingVo2Line = kShortLine;
        step->grabGunReminder = Reminder(kLongLine);
        // Left null otherwise, which sends HandleGrabbed down its branch without a reminder on
        // each grab.
        if (withReGrabReminder) step->reGrabGunReminder = Reminder(kLongLine);
        step->shotAndReloadReminder = Reminder(kLongLine);
        return step;
    }
    // Counts since the record was last cleared, so some tests take a count first and compare the
    // difference.
    static int Posted(std::uint32_t event) {
        int count = 0;
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted))
            count += entry.id == event ? 1 : 0;
        return count;
    }
    // Starts the step and returns whether it ended without waiting. A step that waits gives false
    // here and sets the flag in a later frame, so one flag serves both checks.
    bool Run(Tarsk::Utils::AsyncActions::IAsyncAction& step) {
        finished = false;
        Drive(step.Exec(ActionContext()), &finished).Forget(flows);
        return finished;
    }
    // Measured on the unscaled clock, so slow motion does not lengthen it; the frame limit ends
    // the loop should time stand still.
    bool Wait(float seconds) {
        const float until = Smeltry::Time::unscaledTime() + seconds;
        return RunUntil([&] { return Smeltry::Time::unscaledTime() >= until; }, 10000);
    }

    // A pull and release of the trigger, again each frame while the slide still cycles from the
    // last shot; true when a round went.
    bool Press(Gun& gun) {
        int shots = 0;
        // Kept in a local declared after the counter, so it is destroyed before the counter its
        // handler writes to.
        const Smeltry::Subscription heard = gun.OnFired.Add([&shots] { ++shots; });
        RunUntil(
            [&] {
                gun.UpdateTrigger(1.0f);
                gun.UpdateTrigger(0.0f);
                // An empty gun ends the loop without a shot. With the last round both parts are
                // true, and the shot count still reports success.
                return shots > 0 || gun.RemainingAmmo() == 0;
            },
            72);
        return shots > 0;
    }
    // Fires until `left` rounds remain, the chambered one included.
    bool FireDownTo(Gun& gun, int left) {
        // From 5 rounds down to 2 this presses three times. Starting below `left` presses nothing
        // and returns false; the limit of 100 stops a count that does not fall.
        for (int shot = 0; shot < 100 && gun.RemainingAmmo() > left; ++shot) {
            if (!Press(gun)) return false;
        }
        return gun.RemainingAmmo() == left;
    }
    // Until the belt offers the next magazine and the gun, its old one out, can take it.
    bool Offered(Gun& gun) {
        Gameplay::Weapons::MagazineReloader* reloader = gun.Reloader();
        // Two sides must be ready, the gun to take a magazine and the belt to give one; a gun
        // without a reloader fails at once.
        return reloader != nullptr &&
               RunUntil([&] { return gun.CanBeReloaded() && reloader->CanBeReloaded(); }, 200);
    }
    // The offered magazine brought to the gun, as its scanner does: the hand-over (OnReload comes
    // with it), then the belt's slot hidden.
    bool Load(Gun& gun) {
        if (!Offered(gun)) return false;
        Gameplay::Weapons::MagazineReloader* reloader = gun.Reloader();
        if (!reloader->TryReloadTo(&gun)) return false;
        reloader->Hide();
        return true;
    }
    // Until the magazine sits in the gun, which can fire and eject again.
    bool Seated(const Gun& gun) {
        return RunUntil([&] { return !gun.IsReloading(); }, 200);
    }

    // The belt's catch area for the gun's magazines; the rig's own template has none.
    static constexpr float kZoneRadius = 0.05f;
    static constexpr float kZoneHeight = 0.2f;
    static Smeltry::CapsuleCollider* ReloadZone(Gun& gun) {
        Gameplay::Weapons::MagazineReloader* reloader = gun.Reloader();
        // The tests call this before Run, so the step finds a collider to shrink and the test can
        // read its size.
        auto* zone = reloader->GetTrellin()->AddComponent<Smeltry::CapsuleCollider>();
        zone->SetRadius(kZoneRadius);
        zone->SetHeight(kZoneHeight);
        reloader->reloadCollider = zone;
        return zone;
    }

    // Targets in a row high above the rig, out of the way of its guns' bullets, each with a
    // collider for the bullets to strike and an arrow of its own.
    std::vector<Smeltry::Ref<BasicShootingTarget>> Targets(int count) {
        std::vector<Smeltry::Ref<BasicShootingTarget>> made;
        for (int i = 0; i < count; ++i) {
            auto* target = Make<BasicShootingTarget>("Target");
            target->GetTransform()->SetPosition({3.0f * static_cast<float>(i), 40.0f, 10.0f});
            target->hitCollider = target->GetTrellin()->AddComponent<Smeltry::SphereCollider>();
            target->hintArrow =
                Smeltry::Trellin::Create("Arrow", target->GetTransform())->AddComponent<HintArrowAnimator>();
            made.emplace_back(target);
        }
        return made;
    }
    // A shot at the target the way a bullet strikes: a cast on the bullets' layers from a metre in
    // front, its hit handed to the target. False when the cast found nothing of the target.
    bool Shoot(BasicShootingTarget& target) {
        // For a target at z 10 the cast starts at z 9 and reaches z 11. A hit on another collider
        // counts as a miss, and then the target is told nothing.
        const glm::vec3 from = target.GetTransform()->Position() - glm::vec3(0.0f, 0.0f, 1.0f);
        Smeltry::RaycastHit hit;
        if (!Smeltry::Physics::Raycast(from, {0.0f, 0.0f, 1.0f}, hit, 2.0f,
                                       Config::LayerMasks::BulletLayer().value))
            return false;
        if (hit.collider() != target.hitCollider.Get()) return false;
        target.HandleBulletHit(bullet.Get(), hit);
        return true;
    }

    Gameplay::GameplayPlayerRig* rig = nullptr;
    Gameplay::AbstractPlayerGunBehaviour* behaviour = nullptr;
    std::unique_ptr<Gameplay::GameplayPlayerAccessService> access;
    std::unique_ptr<Dialogue::DialogueService> dialogue;
    std::unique_ptr<Gameplay::TimeService> time;
    std::unique_ptr<Sockwell::DependencyContainer> container;
    Smeltry::Ref<Gameplay::Weapons::Bullet> bullet;
    bool finished = false;
    // The perk the rig's guns are set up with; none keeps the new game's loadout.
    Config::PerkType perk = Config::PerkType::None;
    std::unique_ptr<Gameplay::Testing::TestLoadout> perkLoadout;
};

// Two ends of the same step. The short line takes 0.3 + 1.5 = 1.8 s, so half a second after the
// eject it is still under way and the step must wait for it. In the second run the eject falls in
// the reminder's 5 s pause, and one frame is enough.
TEST_F(TutorialStepsTest, AnEjectDuringALineEndsTheStepWithTheLineAndDuringThePauseAtOnce) {
    Gun* gun = behaviour->PrimaryGun();
    ASSERT_TRUE(gun->HasMagazine()) << "the gun starts loaded";
    auto* step = Make<TutorialNodeEjectMagazine>("Eject");
    step->audioReminder = Reminder(kShortLine);
    EXPECT_FALSE(Run(*step));
    ASSERT_TRUE(RunUntil([&] { return dialogue->IsDialoguePlaying(); }, 100));
    ASSERT_TRUE(gun->RequestEjectMagazine());
    Wait(0.5f);
    EXPECT_FALSE(finished) << "the reminder's line is still under way";
    ASSERT_TRUE(RunUntil([&] { return finished; }, 200));
    EXPECT_FALSE(step->audioReminder->HasStarted());

    // Ejected again while the reminder waits between lines: the step ends on the spot.
    ASSERT_TRUE(Load(*gun));
    ASSERT_TRUE(Seated(*gun));
    EXPECT_FALSE(Run(*step));
    ASSERT_TRUE(RunUntil([&] { return dialogue->IsDialoguePlaying(); }, 100));
    ASSERT_TRUE(RunUntil([&] { return !dialogue->IsDialoguePlaying(); }, 200));
    Wait(0.5f);
    ASSERT_TRUE(gun->RequestEjectMagazine());
    RunFrames(1);
    EXPECT_TRUE(finished);
}

// The factor of 0.4 turns the radius 0.05 into 0.02 and the height 0.2 into 0.08; both must return
// to full size when the magazine goes in.
TEST_F(TutorialStepsTest, TheInsertStepShrinksTheReloadColliderWhileItWaits) {
    Gun* gun = behaviour->PrimaryGun();
    const Smeltry::CapsuleCollider* zone = ReloadZone(*gun);
    ASSERT_TRUE(gun->RequestEjectMagazine());
    auto* step = Make<TutorialNodeInsertMagazine>("Insert");
    EXPECT_FALSE(Run(*step));
    EXPECT_FLOAT_EQ(zone->radius(), 0.4f * kZoneRadius);
    EXPECT_FLOAT_EQ(zone->height(), 0.4f * kZoneHeight);
    // Runs frames until the magazine is ready, which shows that the smaller size lasts and is not
    // undone along the way.
    ASSERT_TRUE(Offered(*gun));
    EXPECT_FLOAT_EQ(zone->radius(), 0.4f * kZoneRadius) << "still small while the magazine waits";
    ASSERT_TRUE(Load(*gun));
    RunFrames(1);
    EXPECT_TRUE(finished) << "no reminder to wait for";
    EXPECT_FLOAT_EQ(zone->radius(), kZoneRadius);
    EXPECT_FLOAT_EQ(zone->height(), kZoneHeight);
}

// The step's node is destroyed while it waits. The collider belongs to the reloader's object and
// lives on, so the step has to give back its size; the load afterwards would reveal a handler
// still tied to the gun.
TEST_F(TutorialStepsTest, AnInsertStepGoneMidStepLeavesTheReloadColliderFullSizeAndTheGunUnheard) {
    Gun* gun = behaviour->PrimaryGun();
    const Smeltry::CapsuleCollider* zone = ReloadZone(*gun);
    ASSERT_TRUE(gun->RequestEjectMagazine());
    auto* step = Make<TutorialNodeInsertMagazine>("Insert");
    EXPECT_FALSE(Run(*step));
    EXPECT_FLOAT_EQ(zone->radius(), 0.4f * kZoneRadius);
    Smeltry::Object::Destroy(step->GetTrellin());
    RunFrames(2);
    EXPECT_TRUE(finished) << "the wait ends with its node";
    EXPECT_FLOAT_EQ(zone->radius(), kZoneRadius);
    EXPECT_FLOAT_EQ(zone->height(), kZoneHeight);
    ASSERT_TRUE(Load(*gun));
    EXPECT_FLOAT_EQ(zone->radius(), kZoneRadius) << "no second resize from a listener left behind";
}

// The same rig with the apprentice's automatic reload on the guns.
class ApprenticeTutorialStepsTest : public TutorialStepsTest {
  protected:
    ApprenticeTutorialStepsTest() { perk = Config::PerkType::Apprentice; }
};

// No hand-over is made here: the test only fires the gun empty, and the perk ejects and reloads by
// itself. The step still has to end and restore the collider.
TEST_F(ApprenticeTutorialStepsTest, TheAutomaticReloadEndsTheInsertStepAsAHandOverWould) {
    Gun* gun = behaviour->PrimaryGun();
    const Smeltry::CapsuleCollider* zone = ReloadZone(*gun);
    auto* step = Make<TutorialNodeInsertMagazine>("Insert");
    EXPECT_FALSE(Run(*step));
    ASSERT_TRUE(FireDownTo(*gun, 0));
    ASSERT_TRUE(RunUntil([&] { return finished; }, 200)) << "ejected and reloaded without the player";
    EXPECT_TRUE(gun->HasMagazine());
    EXPECT_FLOAT_EQ(zone->radius(), kZoneRadius);
}

// Starts with a gun that has nothing left, where the step ends inside Run and says nothing. Then
// two rounds are left: the first shot swaps the reminders, the second empties the gun and ends the
// step.
TEST_F(TutorialStepsTest, FiringUntilEmptySwapsTheTriggerReminderForTheTargetOneAfterTheFirstShot) {
    Gun* gun = behaviour->PrimaryGun();
    ASSERT_TRUE(FireDownTo(*gun, 0));
    auto* step = Make<TutorialNodeFiringGuns>("Fire");
    step->pullTriggerReminder = Reminder(kShortLine, 0.5f);
    step->shootTargetReminder = Reminder(kLongLine, 0.5f);
    EXPECT_TRUE(Run(*step)) << "an empty gun has nothing to teach";
    EXPECT_EQ(Posted(kShortEvent), 0);

    // A fresh magazine, fired down to its last two rounds.
    ASSERT_TRUE(gun->RequestEjectMagazine());
    ASSERT_TRUE(Load(*gun));
    ASSERT_TRUE(Seated(*gun));
    ASSERT_TRUE(FireDownTo(*gun, 2));
    step = Make<TutorialNodeFiringGuns>("Fire");
    step->pullTriggerReminder = Reminder(kShortLine, 0.5f);
    step->shootTargetReminder = Reminder(kLongLine, 0.5f);
    EXPECT_FALSE(Run(*step));
    ASSERT_TRUE(RunUntil([&] { return dialogue->IsDialoguePlaying(); }, 100));
    ASSERT_TRUE(Press(*gun));
    // The reminder counts as stopped right after the shot, even if its line still sounds; the
    // target reminder waits for that line to end.
    EXPECT_FALSE(step->pullTriggerReminder->HasStarted());
    ASSERT_TRUE(RunUntil([&] { return step->shootTargetReminder->HasStarted(); }, 200))
        << "the target reminder follows the trigger reminder's line";
    // One post although the interval is just 0.5 s: the stopped reminder did not repeat.
    EXPECT_EQ(Posted(kShortEvent), 1);
    ASSERT_TRUE(Press(*gun));
    ASSERT_TRUE(RunUntil([&] { return finished; }, 400));
    EXPECT_FALSE(step->shootTargetReminder->HasStarted());
}

// Walks the whole lesson: intro, grab, release, grab again, reload, closing. The reminders must
// change over within the same call that grabs or releases, so they are checked with no frame in
// between.
TEST_F(TutorialStepsTest, TheWeaponSwitchLessonWaitsForGrabAndReloadAndIsStoredOnce) {
    Gun* secondary = behaviour->SecondaryGun();
    ASSERT_NE(secondary, nullptr);
    Gameplay::GameplayHand* hand = behaviour->SecondaryHand();
    TutorialNodeSwitchWeapon* step = SwitchLesson(true);
    EXPECT_FALSE(Run(*step));
    EXPECT_FALSE(GunObject(*secondary)->ActiveSelf()) << "hidden while the intro plays";
    ASSERT_TRUE(RunUntil([&] { return step->grabGunReminder->HasStarted(); }, 200));

    hand->Grab(secondary->GunHoldable(), true);
    EXPECT_FALSE(step->grabGunReminder->HasStarted());
    EXPECT_TRUE(step->shotAndReloadReminder->HasStarted());
    hand->Release();
    EXPECT_TRUE(step->reGrabGunReminder->HasStarted());
    EXPECT_FALSE(step->shotAndReloadReminder->HasStarted());
    hand->Grab(secondary->GunHoldable(), true);
    EXPECT_FALSE(step->reGrabGunReminder->HasStarted()) << "cut at the re-grab";
    EXPECT_TRUE(step->shotAndReloadReminder->HasStarted());

    ASSERT_TRUE(secondary->RequestEjectMagazine());
    ASSERT_TRUE(Load(*secondary));
    // Taken before the 0.8 s pause is over, so the success line is still to come and is part of
    // the difference.
    const int before = Posted(kShortEvent);
    // Success and the two closing lines, each 0.8 s of real time after the last ended; the
    // primary-hand line is left out, as the other hand holds the gun.
    const float start = Smeltry::Time::unscaledTime();
    ASSERT_TRUE(RunUntil([&] { return finished; }, 100000));
    EXPECT_EQ(Posted(kShortEvent) - before, 3);
    // Three pauses of 0.8 s and three lines of 1.8 s, lead-in included, make at least 2.4 + 5.4 =
    // 7.8 s.
    EXPECT_GE(Smeltry::Time::unscaledTime() - start, 3 * 0.8f + 3 * 1.8f);
    EXPECT_TRUE(
        Save::SaveGameData::Instance()->TutorialData().HasDoneTutorial(Save::TutorialItem::SwitchWeapon));
    // The lesson is the bit of value 2 in the stored mask; it is tested alone, so other bits may
    // be set.
    EXPECT_EQ(Save::SaveGameData::Instance()->TutorialData().FinishedTutorials() & 2u, 2u);

    // Once stored, the lesson goes on at once and leaves the gun where it is.
    const bool shown = GunObject(*secondary)->ActiveSelf();
    // Exec now returns at its first check, before it would hide the gun.
    EXPECT_TRUE(Run(*step));
    EXPECT_EQ(GunObject(*secondary)->ActiveSelf(), shown);
}

// Without a re-grab reminder, grabs and releases back and forth still end in one closing; the
// lesson gone during its closing lines is stored all the same.
TEST_F(TutorialStepsTest, TheWeaponSwitchLessonHearsEachHandOnceAndIsStoredWhenItGoesWhileClosing) {
    Gun* secondary = behaviour->SecondaryGun();
    ASSERT_NE(secondary, nullptr);
    Gameplay::GameplayHand* hand = behaviour->SecondaryHand();
    TutorialNodeSwitchWeapon* step = SwitchLesson(false);
    EXPECT_FALSE(Run(*step));
    ASSERT_TRUE(RunUntil([&] { return step->grabGunReminder->HasStarted(); }, 200));
    // Three grabs and two releases, so the gun ends up held. Each grab sets the release and reload
    // listeners anew; if it added to them instead, three reload listeners would each start a
    // closing.
    for (int grab = 0; grab < 3; ++grab) {
        hand->Grab(secondary->GunHoldable(), true);
        if (grab < 2) hand->Release();
    }
    ASSERT_TRUE(secondary->RequestEjectMagazine());
    ASSERT_TRUE(Load(*secondary));
    const int before = Posted(kShortEvent);
    // Once this holds, the success line has sounded and the later lines have not, so the node can
    // be destroyed in the middle of the closing.
    ASSERT_TRUE(RunUntil([&] { return Posted(kShortEvent) > before; }, 1000));
    RunFrames(10);
    EXPECT_EQ(Posted(kShortEvent) - before, 1) << "one closing, not one per listener added";
    // Not stored yet, which shows that the store checked after the destruction comes from
    // OnDestroy.
    EXPECT_FALSE(
        Save::SaveGameData::Instance()->TutorialData().HasDoneTutorial(Save::TutorialItem::SwitchWeapon));

    Smeltry::Object::Destroy(step->GetTrellin());
    RunFrames(2);
    EXPECT_TRUE(
        Save::SaveGameData::Instance()->TutorialData().HasDoneTutorial(Save::TutorialItem::SwitchWeapon));
    // Taken after the node is gone; another post in the 288 frames that follow would mean that the
    // closing went on.
    const int atDestruction = Posted(kShortEvent);
    RunFrames(72 * 4);
    EXPECT_EQ(Posted(kShortEvent), atDestruction) << "the lines left are not said";
}

// Two of three targets fall before the run, so the step starts at a count of 2, shows one arrow
// and needs one more shot.
TEST_F(TutorialStepsTest, TargetsBrokenBeforeTheStepCountAndOnlyTheStandingOnesShowArrows) {
    auto* step = Make<TutorialNodeShotTarget>("Targets");
    step->targets = Targets(3);
    step->shootReminder = Reminder(kLongLine);
    // Gives the step's Start time to subscribe to the targets; shots before that would not be
    // counted.
    RunFrames(2);
    ASSERT_TRUE(Shoot(*step->targets[0]));
    ASSERT_TRUE(Shoot(*step->targets[1]));
    EXPECT_FALSE(Run(*step));
    EXPECT_FALSE(step->targets[0]->hintArrow->GetTrellin()->ActiveSelf());
    EXPECT_TRUE(step->targets[2]->hintArrow->IsPlaying());
    ASSERT_TRUE(RunUntil([&] { return dialogue->IsDialoguePlaying(); }, 100));
    ASSERT_TRUE(Shoot(*step->targets[2]));
    // The handler cuts the line in the same call that breaks the target, so silence is expected
    // before the next frame.
    EXPECT_FALSE(dialogue->IsDialoguePlaying()) << "the reminder's line is cut";
    RunFrames(1);
    EXPECT_TRUE(finished);
    // The count stays at 3 of 3, so a second run ends inside Run.
    EXPECT_TRUE(Run(*step)) << "done stays done";
}

// Acts out the step by raising the dummy's success event by hand: the first double tap opens the
// targets, two more bring the reminder to shoot them, and a further one is ignored. The step ends
// with the last target, not with the taps.
TEST_F(TutorialStepsTest, DoubleTapsOpenTheTargetsAndTheLastTargetEndsTheSlowMotion) {
    auto coolShots = std::make_unique<Gameplay::CoolShots::CoolShotService>(nullptr);
    container->Add(coolShots.get());
    auto* dummy = Make<ShootingRange::DoubleTapDummy>("Dummy");
    auto* step = Make<TutorialNodeDoubleTap>("DoubleTap");
    step->dummy = dummy;
    step->targets = Targets(2);
    step->hintArrowAnimator = Smeltry::Trellin::Create("DummyArrow")->AddComponent<HintArrowAnimator>();
    step->firstDoubleTapReminder = Reminder(kLongLine);
    step->secondDoubleTapReminder = Reminder(kShortLine);
    step->thirdDoubleTapReminder = Reminder(kLongLine);
    step->shootTargetsReminder = Reminder(kShortLine);
    RunFrames(2);
    EXPECT_FALSE(dummy->IsDoubleTapEnabled());
    EXPECT_FALSE(Run(*step));
    EXPECT_TRUE(dummy->IsDoubleTapEnabled());
    EXPECT_TRUE(step->firstDoubleTapReminder->HasStarted());

    EXPECT_FALSE(Shoot(*step->targets[0])) << "not shootable before the first double tap";
    EXPECT_FALSE(step->targets[0]->IsBroken());
    dummy->OnDoubleTapSucceeded.Invoke();
    EXPECT_FALSE(step->firstDoubleTapReminder->HasStarted());
    EXPECT_TRUE(step->secondDoubleTapReminder->HasStarted());
    ASSERT_TRUE(Shoot(*step->targets[0]));
    EXPECT_TRUE(step->targets[0]->IsBroken());
    // The first target has fallen, yet the exit event must wait until both are down: 0 posts now,
    // 1 after the second.
    EXPECT_EQ(Posted(WiseIds::EVENTS::CSS_EXIT_BEGIN), 0) << "a target still stands";
    dummy->OnDoubleTapSucceeded.Invoke();
    dummy->OnDoubleTapSucceeded.Invoke();
    EXPECT_TRUE(step->shootTargetsReminder->HasStarted());
    EXPECT_FALSE(step->hintArrowAnimator->IsPlaying());
    dummy->OnDoubleTapSucceeded.Invoke();
    EXPECT_TRUE(step->shootTargetsReminder->HasStarted()) << "a fourth double tap changes nothing";

    ASSERT_TRUE(Shoot(*step->targets[1]));
    EXPECT_FALSE(step->shootTargetsReminder->HasStarted());
    EXPECT_FALSE(dummy->IsDoubleTapEnabled());
    EXPECT_EQ(Posted(WiseIds::EVENTS::CSS_EXIT_BEGIN), 1) << "the slow motion ends with the last target";
    RunFrames(1);
    EXPECT_TRUE(finished);
    // Dropped here because coolShots is a local and dies at the end of the test, before TearDown,
    // while the container still holds its pointer.
    container.reset();
}

// Runs the switch step twice, once with the kill before the reload and once after it, and checks
// that neither alone ends it. A round makes its own zombie, lift and step, while gun, hand and
// services are shared. The separate reload step follows at the end.
TEST_F(TutorialStepsTest, TheArcadeStepsNeedTheKillAndTheReloadInEitherOrder) {
    auto combat = std::make_unique<Gameplay::CombatService>();
    container->Add(combat.get());
    Gun* secondary = behaviour->SecondaryGun();
    // Every round below reloads the secondary gun; its reserve never runs dry.
    secondary->Reloader()->EnableInfiniteAmmoPerk();
    Gameplay::GameplayHand* hand = behaviour->SecondaryHand();
    // A grab then holds without the grip pressed.
    hand->SetUseToggleGrabMode(true);
    for (const bool killFirst : {true, false}) {
        Gameplay::Enemies::ZombieRig* zombie = Gameplay::Testing::MakeZombie("Walker");
        auto* lift = Make<Gameplay::Elevator>("Lift");
        int backDoorsOpened = 0;
        // The counter and this subscription belong to one round, so the round before adds nothing
        // to the count of 1 checked below.
        const Smeltry::Subscription doors =
            lift->OnBackDoorStartOpening.Add([&backDoorsOpened] { ++backDoorsOpened; });
        auto* step = Make<ArcadeTutorialNodeSwitchWeapon>("ArcadeSwitch");
        step->introVoLine = kShortLine;
        step->reGrabVoLineVoLine = kShortLine;
        step->shootAndReloadVoLine = kShortLine;
        step->outroVoLine = kShortLine;
        step->zombieRig = zombie;
        step->elevator = lift;
        RunFrames(1);
        EXPECT_FALSE(Run(*step));
        ASSERT_TRUE(RunUntil([&] { return !dialogue->IsBusy(); }, 200)) << "the intro";
        const int lines = Posted(kShortEvent);
        // Grabs and releases before the reload: one line each, the zombie and the doors only once.
        for (int i = 0; i < 2; ++i) {
            hand->Grab(secondary->GunHoldable(), true);
            ASSERT_TRUE(RunUntil([&] { return !dialogue->IsBusy(); }, 2000));
            hand->Release();
            ASSERT_TRUE(RunUntil([&] { return !dialogue->IsBusy(); }, 2000));
        }
        EXPECT_EQ(Posted(kShortEvent) - lines, 4);
        EXPECT_EQ(backDoorsOpened, 1);
        hand->Grab(secondary->GunHoldable(), true);
        ASSERT_TRUE(secondary->RequestEjectMagazine());
        if (killFirst) {
            zombie->Logic()->Health()->ForceKill();
            RunFrames(2);
            EXPECT_FALSE(finished) << "waits for the reload";
            ASSERT_TRUE(Load(*secondary));
        } else {
            ASSERT_TRUE(Load(*secondary));
            RunFrames(2);
            EXPECT_FALSE(finished) << "waits for the kill";
            zombie->Logic()->Health()->ForceKill();
        }
        RunFrames(1);
        EXPECT_TRUE(finished) << killFirst;
        ASSERT_TRUE(RunUntil([&] { return !dialogue->IsBusy(); }, 2000)) << "the outro";
        const int afterOutro = Posted(kShortEvent);
        hand->Release();
        RunFrames(30);
        EXPECT_EQ(Posted(kShortEvent), afterOutro) << "a release after the reload changes nothing";
        // The next round ejects again, which needs a magazine that sits in the gun.
        ASSERT_TRUE(Seated(*secondary));
    }

    // The reload lesson counts a reload only after a shot of the secondary gun.
    Gameplay::Enemies::ZombieRig* zombie = Gameplay::Testing::MakeZombie("Walker");
    auto* reload = Make<TutorialNodeArcadeSecondaryReload>("ArcadeReload");
    reload->zombieRig = zombie;
    reload->reloadSuccessVoLine = kShortLine;
    RunFrames(1);
    hand->Grab(secondary->GunHoldable(), true);
    EXPECT_FALSE(Run(*reload));
    ASSERT_TRUE(secondary->RequestEjectMagazine());
    ASSERT_TRUE(Load(*secondary));
    EXPECT_FALSE(reload->IsReloadComplete()) << "nothing listens before a shot";
    ASSERT_TRUE(Seated(*secondary));
    // The shot is what makes the step listen, so the same eject and load now count.
    ASSERT_TRUE(Press(*secondary));
    ASSERT_TRUE(secondary->RequestEjectMagazine());
    ASSERT_TRUE(Load(*secondary));
    EXPECT_TRUE(reload->IsReloadComplete());
    ASSERT_TRUE(RunUntil([&] { return !dialogue->IsBusy(); }, 200));
    EXPECT_FALSE(finished) << "the zombie still stands";
    zombie->Logic()->Health()->ForceKill();
    RunFrames(2);
    EXPECT_TRUE(finished);
    // The combat service is a local of this test too, so the container lets go of it before it is
    // destroyed.
    container.reset();
}

// Runs the step twice, with one piece or both collected while the intro is under way, since the
// step has to cope with loot that goes before its arrows are shown.
TEST_F(TutorialStepsTest, TheCurrencyStepShowsTheArrowsOfTheLootLeftAfterItsIntroAndEndsWithTheLast) {
    // Pieces of currency in the air, far apart, each with an arrow; a shot collects one.
    const auto loot = [this](float x) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Coin");
        // Kept inactive until its parts are assigned, so the node does not wake with empty
        // references.
        object->SetActive(false);
        auto* node = object->AddComponent<Gameplay::Loot::CurrencyLootNode>();
        node->body = object->AddComponent<Smeltry::Rigidbody>();
        // A kinematic body is not moved by gravity, so the piece stays at height 30.
        node->body->SetIsKinematic(true);
        node->targetObject = Smeltry::Trellin::Create("Model", object->GetTransform());
        node->feedbackAnimator = Smeltry::Trellin::Create("Feedback", object->GetTransform())
                                     ->AddComponent<Gameplay::Loot::CurrencyLootFeedbackAnimator>();
        object->SetActive(true);
        node->Drop({x, 30.0f, 0.0f});
        TutorialNodeArcadeTp::CurrencyLootWithArrow target;
        target.currencyLoot = node;
        target.hintArrowAnimator = Make<HintArrowAnimator>("Arrow");
        return target;
    };
    for (const bool allDuringIntro : {false, true}) {
        SCOPED_TRACE(allDuringIntro ? "all collected during the intro" : "one collected during the intro");
        Smeltry::Trellin* node = Smeltry::Trellin::Create("CurrencyNode");
        // Switched on again only once the loot is set, so the step finds its targets when it
        // wakes.
        node->SetActive(false);
        auto* step = node->AddComponent<TutorialNodeArcadeTp>();
        container->InjectTo(step);
        step->introVoLine = kShortLine;
        step->successVoLine = kShortLine;
        step->lootTargets = {loot(-20.0f), loot(20.0f)};
        step->shootReminder = Reminder(kLongLine, 2.0f);
        node->SetActive(true);
        RunFrames(10);
        Gameplay::Loot::AbstractLootNode* first = step->lootTargets[0].currencyLoot.Get();
        Gameplay::Loot::AbstractLootNode* second = step->lootTargets[1].currencyLoot.Get();
        HintArrowAnimator* firstArrow = step->lootTargets[0].hintArrowAnimator.Get();
        HintArrowAnimator* secondArrow = step->lootTargets[1].hintArrowAnimator.Get();
        const int before = Posted(kShortEvent);
        EXPECT_FALSE(Run(*step));
        first->HandleBulletHit(nullptr, Smeltry::RaycastHit{});
        if (allDuringIntro) second->HandleBulletHit(nullptr, Smeltry::RaycastHit{});
        EXPECT_EQ(step->RemainingCollectables(), allDuringIntro ? 0u : 1u);
        // Collected at once, the intro is cut before it sounds and the success line takes its place.
        ASSERT_TRUE(RunUntil([&] { return Posted(kShortEvent) == before + 1; }, 200));
        if (allDuringIntro) {
            EXPECT_FALSE(firstArrow->IsPlaying());
            EXPECT_FALSE(secondArrow->IsPlaying());
            EXPECT_FALSE(step->shootReminder->HasStarted()) << "nothing left to nag about";
        } else {
            EXPECT_FALSE(secondArrow->IsPlaying()) << "no arrow while the intro speaks";
            ASSERT_TRUE(RunUntil([&] { return secondArrow->IsPlaying(); }, 400)) << "shown after the intro";
            EXPECT_FALSE(firstArrow->IsPlaying()) << "its loot went during the intro";
            EXPECT_TRUE(secondArrow->IsPlaying());
            EXPECT_TRUE(step->shootReminder->HasStarted());
            EXPECT_FALSE(finished);
            second->HandleBulletHit(nullptr, Smeltry::RaycastHit{});
            // Checked with no frame in between, so arrow and reminder must stop in the call that
            // collects the last piece.
            EXPECT_FALSE(secondArrow->IsPlaying());
            EXPECT_FALSE(step->shootReminder->HasStarted()) << "stopped at once";
        }
        EXPECT_FALSE(finished) << "the success line is heard first";
        ASSERT_TRUE(RunUntil([&] { return finished; }, 400));
        // Intro and success line make 2; with the intro cut before it sounded, only 1 is left.
        EXPECT_EQ(Posted(kShortEvent), before + (allDuringIntro ? 1 : 2));
        Smeltry::Object::Destroy(node);
        RunFrames(1);
    }
}

}  // namespace
}  // namespace Grimhollow::Tutorial
