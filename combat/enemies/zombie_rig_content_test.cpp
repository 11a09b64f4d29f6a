/*
 * Loads the quarry's scenes and drives its three walkers from parked to dead, checking that rig,
 * state machine, health, voice, animation layers and loot work together. The tests share an order:
 * load the scenes, let the rigs park, inject, then call SetActive and Activate, with the player
 * placed where a test needs him. Hits are handed straight to the bullet receivers without any
 * flight, and sounds are judged from the audio engine's record. Waits are counted in frames, so a
 * change in pacing can move the limits used below.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "combat/ai/zombie_state_controller.h"
#include "combat/animation/animation_system.h"
#include "combat/enemies/locomotion_test_support.h"
#include "combat/enemies/nav_mesh_navigator.h"
#include "combat/enemies/zombie_attack_behaviour.h"
#include "combat/enemies/zombie_audio.h"
#include "combat/enemies/zombie_dismemberment.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_loot_dropper.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_time_scale.h"
#include "combat/enemies/zombie_visual.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_target.h"
#include "combat/weapons/bullet_test_support.h"
#include "combat/weapons/weapon_sounds.h"
#include "core/startup/core_scene.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_occlusion_emitter.h"
#include "engine/physics/collider.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/allocation_counter.h"
#include "mission/loot/loot_nodes.h"
#include "mission/loot/loot_service.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

namespace Layers = Config::Identifiers::ZombieAnimationLayers;

// On the walkers' own scene and navigation, with the session's avoidance and update scheduler.
class ZombieRigContentTest : public Testing::LocomotionFixture {
  protected:
    // Filters the engine's record of posted events down to one object, keeping their order, so
    // callers can test both what was posted and what came last. Clearing the record empties this
    // result too.
    std::vector<std::uint32_t> PostedOn(const Smeltry::Object* object) const {
        std::vector<std::uint32_t> ids;
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted)) {
            if (entry.objectId == object->GetInstanceID()) ids.push_back(entry.id);
        }
        return ids;
    }
    static std::uint32_t EventId(const char* name) { return *Smeltry::AudioEngine::EventId(name); }

    // The phase scene, with its walkers and the navigation mesh they walk on, and the quarry's
    // floor and boulder.
    Smeltry::Scene LoadQuarry() {
        // Both scenes load additively, so the floor stays loaded beside the walkers. The returned
        // handle belongs to the zombie scene.
        Smeltry::SceneManager::LoadScene("Game/Scenes/Missions/Quarry_Phase1",
                                         Smeltry::LoadSceneMode::Additive);
        return Smeltry::SceneManager::LoadScene("Game/Scenes/Missions/Quarry_Phase1_Zombies",
                                                Smeltry::LoadSceneMode::Additive);
    }

    // Finds the walkers by name without a null check, so it must follow LoadQuarry, and WalkerA is
    // always the first entry.
    std::vector<ZombieRig*> QuarryRigs() const {
        std::vector<ZombieRig*> rigs;
        for (const char* name : {"WalkerA", "WalkerB", "WalkerC"})
            rigs.push_back(Smeltry::Trellin::Find(name)->GetComponent<ZombieRig>());
        return rigs;
    }
};

TEST_F(ZombieRigContentTest, QuarrysWalkersParkThenWaitFollowAndAttackOnTheirOwnLayers) {
    const Smeltry::Scene scene = LoadQuarry();
    ASSERT_TRUE(scene.IsValid()) << ::testing::PrintToString(log.Errors());
    std::vector<ZombieRig*> rigs;
    for (const char* name : {"WalkerA", "WalkerB", "WalkerC"}) {
        Smeltry::Trellin* object = Smeltry::Trellin::Find(name);
        ASSERT_NE(object, nullptr) << name;
        rigs.push_back(object->GetComponent<ZombieRig>());
    }
    // Parking waits for the voice to initialise, so its frame is not fixed; the test polls until
    // all three are hidden and gives up at the limit of 60.
    ASSERT_TRUE(RunUntil(
        [&rigs] {
            for (ZombieRig* rig : rigs) {
                if (rig->GetTrellin()->ActiveSelf()) return false;
            }
            return true;
        },
        60))
        << "parked once the sound engine is up";
    Inject();
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());

    ZombieRig* rig = rigs[0];
    ZombieAudio* voice = rig->Audio();
    ASSERT_NE(voice, nullptr);
    const auto* emitter = voice->GetTrellin()->GetComponent<Smeltry::AudioOcclusionEmitter>();
    ASSERT_NE(emitter, nullptr) << "the voice adds its occlusion emitter";
    EXPECT_EQ(emitter->layerMask().value, 1u);
    EXPECT_EQ(emitter->maxDistance(), 40.0f);
    ASSERT_NE(rig->AnimationMap(), nullptr) << "the model chose a map";
    for (const Damage::BodyPartType part : {Damage::BodyPartType::Head, Damage::BodyPartType::Torso}) {
        const auto& targets = rig->Visual()->BulletTargetLookUp();
        // The look-up is keyed by body part, so a count of 1 means the part has an entry, not that
        // it has a single target.
        ASSERT_EQ(targets.count(part), 1u) << static_cast<int>(part);
        const Weapons::BulletTarget* target = targets.at(part).front().Get();
        ASSERT_NE(target, nullptr);
        EXPECT_NE(target->GetTrellin()->GetComponent<Smeltry::Collider>(), nullptr)
            << "a collider to be hit on";
    }

    // The player is placed before the walker wakes, so the Wait state checked below comes from the
    // missing activation and not from a missing player.
    player->SetPosition({0.0f, 0.0f, 0.0f});
    rig->SetActive();
    EXPECT_TRUE(rig->GetTrellin()->ActiveSelf());
    EXPECT_EQ(rig->StateController()->State()->StateName(), "Wait");
    // Comparing the whole list shows that the loop started once and that nothing else was posted
    // on the voice.
    EXPECT_EQ(PostedOn(voice->GetTrellin()),
              (std::vector<std::uint32_t>{EventId("PLAY_ZOMBIE_WALKER_EMOTE_LOOP")}));
    RunFrames(1);
    const Animation::AnimationLayer& base = rig->AnimationSystem()->LayerLookup(Layers::BASE_LAYER);
    EXPECT_TRUE(base.IsActive());
    EXPECT_EQ(base.CurrentAnimationGroup()->Name(), "Walker_Movement");
    EXPECT_EQ(rig->StateController()->State()->StateName(), "Wait") << "no target before activation";

    rig->Activate();
    // Read before another frame runs, so the timer still holds the full fade length.
    EXPECT_FLOAT_EQ(rig->TimeScale()->CssFadeInTimer(), 2.0f);
    RunFrames(1);
    EXPECT_EQ(rig->StateController()->State()->StateName(), "Follow");
    auto* navigator = rig->Logic()->GetComponent<NavMeshNavigator>();
    EXPECT_TRUE(navigator->IsNavigating());
    EXPECT_EQ(navigator->Destination(), player.Get());

    // One unit away is near enough to attack, and two frames are allowed for the state machine to
    // notice and switch.
    player->SetPosition(rig->GetTransform()->Position() + glm::vec3(0.0f, 0.0f, 1.0f));
    RunFrames(2);
    EXPECT_EQ(rig->StateController()->State()->StateName(), "Attack");
    EXPECT_TRUE(rig->Logic()->GetComponent<ZombieAttackBehaviour>()->IsAttacking());
    EXPECT_FALSE(navigator->IsNavigating());
    const Animation::AnimationLayer& action = rig->AnimationSystem()->LayerLookup(Layers::ACTION_LAYER);
    EXPECT_EQ(action.CurrentAnimationGroup()->Name(), "Walker_Attack_Group");
    // The action layer already has its group; these frames give it time to become active and take
    // over from the base layer.
    RunFrames(3);
    EXPECT_TRUE(action.IsActive());
    EXPECT_FALSE(base.IsActive()) << "the full-body attack covers the walk";
    ASSERT_TRUE(RunUntil(
        [&] {
            // The whole list is searched because the emote loop is already in it and other sounds
            // may follow the attack.
            const std::vector<std::uint32_t> posted = PostedOn(voice->GetTrellin());
            return std::find(posted.begin(), posted.end(), EventId("PLAY_ZOMBIE_WALKER_ATTACK")) !=
                   posted.end();
        },
        40))
        << "the attack's voice event reached the zombie's voice";

    int killed = 0;
    auto heard =
        rig->Logic()->Health()->OnKilled.Add([&killed](const Damage::ZombieDamageInfo&) { ++killed; });
    // No frame runs between the kill and the checks, so the dead flag and the event must both come
    // from within this call.
    rig->Logic()->Health()->ForceKill();
    EXPECT_TRUE(rig->Data().IsDead());
    EXPECT_EQ(killed, 1);
    // Same order as an encounter uses: Cleanup stops the voice first, then the caller hides the
    // object. The stop event must be the last one posted.
    rig->Cleanup();
    rig->GetTrellin()->SetActive(false);
    EXPECT_EQ(PostedOn(voice->GetTrellin()).back(), EventId("STOP_ZOMBIE_EMOTE_LOOP"));
}

TEST_F(ZombieRigContentTest, QuarrysWalkersWalkRoundTheBoulderToAPlayerWhoNeverShootsAndSwingHimDown) {
    LoadQuarry();
    const std::vector<ZombieRig*> rigs = QuarryRigs();
    // These frames let the rigs finish parking. Waking a walker sooner would fail, since the end
    // of its preparation hides it again.
    RunFrames(30);
    Inject();
    player->SetPosition({0.0f, 0.0f, 0.0f});
    for (ZombieRig* rig : rigs) {
        rig->SetActive();
        rig->Activate();
    }
    int frames = 0;
    bool throughBoulder = false;
    const bool died = RunUntil(
        [&] {
            // The predicate also gathers evidence: each poll counts a frame and looks at every
            // walker's position, so a short cut through the boulder is caught even if it lasts one
            // frame.
            ++frames;
            for (const ZombieRig* rig : rigs) {
                const glm::vec3 p = rig->GetTransform()->Position();
                // The boulder's footprint is taken as 2.5 wide and 1.5 deep around x 0, z 7. A
                // walker at (0, 0, 7) sets the flag, one at (1.3, 0, 7) does not.
                if (std::abs(p.x) < 1.25f && p.z > 6.25f && p.z < 7.75f) throughBoulder = true;
            }
            return playerHealth->IsPlayerDead();
        },
        72 * 40);
    ASSERT_TRUE(died) << "the walkers never got to the player";
    EXPECT_FALSE(throughBoulder) << "the navigation mesh leads round the boulder";
    // The death must take more than 360 frames, which rules out walkers that jump to the player;
    // the limit above is 2880.
    EXPECT_GT(frames, 72 * 5) << "they walked there, at a shamble";
    int swinging = 0;
    for (const ZombieRig* rig : rigs) {
        const glm::vec3 p = rig->GetTransform()->Position();
        EXPECT_NEAR(p.y, 0.0f, 0.05f) << "kept on the floor";
        // Only a walker in Attack has to be within reach, as the others may still be on their way
        // when the player dies.
        if (rig->StateController()->State()->StateName() == "Attack") {
            ++swinging;
            EXPECT_LE(glm::distance(p, player->Position()), 2.0f);
        }
    }
    EXPECT_GE(swinging, 1);
    // Starting the inner index one past the outer compares each pair once: 0 with 1, 0 with 2 and
    // 1 with 2.
    for (std::size_t a = 0; a < rigs.size(); ++a) {
        for (std::size_t b = a + 1; b < rigs.size(); ++b) {
            EXPECT_GT(glm::distance(rigs[a]->GetTransform()->Position(), rigs[b]->GetTransform()->Position()),
                      0.3f)
                << "they keep out of each other's way";
        }
    }
}

TEST_F(ZombieRigContentTest, AWalkersHeadTargetTakesABulletIntoItsFatalPool) {
    LoadQuarry();
    const std::vector<ZombieRig*> rigs = QuarryRigs();
    RunFrames(30);
    Inject();
    ZombieRig* rig = rigs[0];
    rig->SetActive();
    rig->Activate();
    ZombieHealth* health = rig->Logic()->Health();
    int killed = 0;
    auto heard = health->OnKilled.Add([&killed](const Damage::ZombieDamageInfo& info) {
        ++killed;
        EXPECT_TRUE(info.IsKillingBlow);
    });
    Weapons::Testing::TestBullets bullets;
    Weapons::Bullet* bullet = bullets.Fire(Config::GunStats(60.0f, 100.0f, 0.0f));
    // Calls each receiver on the part's first target directly with an empty raycast hit, so the
    // result depends on the bullet's stats and the part, not on aim or flight.
    const auto hit = [&](Damage::BodyPartType part) {
        for (const auto& receiver : rig->Visual()->BulletTargetLookUp().at(part).front()->Receivers()) {
            if (Weapons::IBulletHitReceiver* r = receiver.Get())
                r->HandleBulletHit(bullet, Smeltry::RaycastHit{});
        }
    };
    hit(Damage::BodyPartType::Torso);
    // Half of the round's 60 is 30, which takes the health from 100 to 70.
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 70.0f) << "the torso passes half on";
    // Two rounds put 120 into the head, more than the 80 that empties it in a single round in the
    // mid-swing test. The kill must still be reported once.
    hit(Damage::BodyPartType::Head);
    hit(Damage::BodyPartType::Head);
    EXPECT_TRUE(rig->Data().IsDead()) << "the emptied head kills";
    EXPECT_EQ(killed, 1);
}

// A round into a walker sounds the flesh impact on the bullet, once for each part it strikes, from
// the sound banks the quarry loads.
TEST_F(ZombieRigContentTest, ARoundIntoAWalkerSoundsTheFleshImpactOnTheBullet) {
    ASSERT_TRUE(Smeltry::AudioEngine::LoadBank("Audio/Quarry.json"));
    LoadQuarry();
    const std::vector<ZombieRig*> rigs = QuarryRigs();
    RunFrames(30);
    Inject();
    ZombieRig* rig = rigs[0];
    rig->SetActive();
    rig->Activate();
    RunFrames(2);
    const std::uint32_t impactSurface = 1876534411u;
    const std::uint32_t flesh = 3205815219u;
    for (const Damage::BodyPartType part : {Damage::BodyPartType::Head, Damage::BodyPartType::Torso}) {
        SCOPED_TRACE(::testing::PrintToString(static_cast<int>(part)));
        // A fresh bullet for each part gives each pass its own object id, so the counts of one
        // part cannot leak into the other.
        Weapons::Testing::TestBullets bullets;
        Weapons::Bullet* bullet = bullets.Fire(Config::GunStats(10.0f, 100.0f, 0.0f));
        // Cleared after firing, so that the record holds only what the hit itself causes. Both the
        // switches and the posted events below are read from it.
        Smeltry::AudioEngine::ClearRecord();
        for (const auto& receiver : rig->Visual()->BulletTargetLookUp().at(part).front()->Receivers()) {
            if (Weapons::IBulletHitReceiver* r = receiver.Get())
                r->HandleBulletHit(bullet, Smeltry::RaycastHit{});
        }
        const auto switches = Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::SwitchSet);
        int fleshOnBullet = 0;
        for (const auto& entry : switches)
            fleshOnBullet += entry.id == impactSurface && entry.value == flesh &&
                                     entry.objectId == bullet->GetTrellin()->GetInstanceID()
                                 ? 1
                                 : 0;
        EXPECT_EQ(fleshOnBullet, 1);
        const std::vector<std::uint32_t> posted = PostedOn(bullet->GetTrellin());
        EXPECT_EQ(std::count(posted.begin(), posted.end(), Weapons::WeaponSounds::PLAY_IMPACT_BULLET), 1);
    }
    for (const std::string& warning : log.Warnings())
        EXPECT_EQ(warning.rfind("AudioEngine:", 0), std::string::npos) << warning;
}

// Shot dead while it swings at the player, who then steps back and in again once the walker has
// fallen: the corpse's state machine stays where it was and no swing of it reaches the player.
TEST_F(ZombieRigContentTest, AWalkerShotDeadMidSwingChangesNoMoreStateAndNeverHurtsThePlayer) {
    LoadQuarry();
    const std::vector<ZombieRig*> rigs = QuarryRigs();
    RunFrames(30);
    Inject();
    ZombieRig* rig = rigs[0];
    // The player stands within reach before the walker wakes, so it should be swinging within the
    // ten frames allowed below.
    player->SetPosition(rig->GetTransform()->Position() + glm::vec3(0.0f, 0.0f, -1.0f));
    rig->SetActive();
    rig->Activate();
    ASSERT_TRUE(RunUntil([&] { return rig->StateController()->State()->StateName() == "Attack"; }, 10));
    int changes = 0;
    // Listening starts once the walker is in Attack, so the changes that led there are not counted
    // and the total must stay at zero.
    auto changed = rig->StateController()->OnStateChanged.Add([&changes](AI::State*) { ++changes; });
    Weapons::Testing::TestBullets bullets;
    // The head pool holds two of the B250's rounds: one round of twice that empties it.
    Weapons::Bullet* bullet = bullets.Fire(Config::GunStats(80.0f, 100.0f, 0.0f));
    for (const auto& receiver :
         rig->Visual()->BulletTargetLookUp().at(Damage::BodyPartType::Head).front()->Receivers()) {
        if (Weapons::IBulletHitReceiver* r = receiver.Get())
            r->HandleBulletHit(bullet, Smeltry::RaycastHit{});
    }
    ASSERT_TRUE(rig->Data().IsDead()) << "the round empties the walker's head";
    const Animation::AnimationLayer& action = rig->AnimationSystem()->LayerLookup(Layers::ACTION_LAYER);
    ASSERT_NE(action.CurrentAnimationGroup(), nullptr);
    // The death animation has replaced the attack on the same action layer, so no swing is left
    // playing there.
    EXPECT_EQ(action.CurrentAnimationGroup()->Name(), "Walker_Death_Head_Group")
        << "it falls from the head shot";
    RunFrames(90);  // the fall has played out; the corpse still lies there
    ASSERT_TRUE(rig->GetTrellin()->ActiveSelf());
    // Stepping out to 4 units and back to 1 gives a state machine that still ran a reason to leave
    // Attack and enter it again; a dead one must ignore both moves.
    player->SetPosition(rig->GetTransform()->Position() + glm::vec3(0.0f, 0.0f, -4.0f));
    RunFrames(10);
    player->SetPosition(rig->GetTransform()->Position() + glm::vec3(0.0f, 0.0f, -1.0f));
    RunFrames(60);
    EXPECT_EQ(changes, 0) << "no state after death";
    EXPECT_EQ(rig->StateController()->State()->StateName(), "Attack");
    // The player is unhurt at 1 hit point, so a single landed swing would show.
    EXPECT_EQ(playerHealth->CurrentHitPoints(), 1) << "no swing of the corpse landed";
    // Hiding the corpse is waited for last, because the checks above need it still active in the
    // scene.
    ASSERT_TRUE(RunUntil([&] { return !rig->GetTrellin()->ActiveSelf(); }, 144)) << "the corpse blinks out";
    bullets.Release();
}

// With the game's content library and the real loot service, as a mission has them.
TEST_F(ZombieRigContentTest, AWalkerShotDeadByACoolShotLosesItsHeadAndDropsCurrencyThere) {
    Smeltry::SceneManager::LoadScene("Game/Scenes/System/Core", Smeltry::LoadSceneMode::Additive);
    ASSERT_NE(Core::CoreScene::ContentLibrary(), nullptr);
    Smeltry::TypeRegistry::Instance().Register<LootService>();
    auto loot = std::make_unique<LootService>();
    // The loot service joins the container and gets its own dependencies before Inject runs below,
    // so that it is there when the walkers receive theirs.
    container->Add(loot.get());
    container->InjectTo(loot.get());
    LoadQuarry();
    const std::vector<ZombieRig*> rigs = QuarryRigs();
    RunFrames(30);
    Inject();
    ZombieRig* rig = rigs[0];
    auto* dropper = rig->Logic()->GetComponent<ZombieLootDropper>();
    ASSERT_NE(dropper, nullptr);
    // The authored chance is checked before the test overwrites it.
    EXPECT_FLOAT_EQ(dropper->currencyDropChance, 0.3f);
    // Made sure of, so the one kill shows the drop.
    dropper->currencyDropChance = 1.0f;
    rig->SetActive();
    rig->Activate();
    RunFrames(1);
    Smeltry::Trellin* head = rig->Visual()->ZombieHeadTransform()->GetTrellin();
    // The position is copied before the shot, because the head is switched off by it and the drop
    // is measured against where it was.
    const glm::vec3 headAt = head->GetTransform()->Position();
    Weapons::Testing::TestBullets bullets;
    // The round carries 200, well past what the head holds, so this one hit is the killing blow
    // that the cool shot ability calls for.
    Weapons::Bullet* bullet =
        bullets.Fire(Config::GunStats(200.0f, 100.0f, 0.0f), 0, Config::CoolShotAbility::KillingBlow);
    for (const auto& receiver :
         rig->Visual()->BulletTargetLookUp().at(Damage::BodyPartType::Head).front()->Receivers()) {
        if (Weapons::IBulletHitReceiver* r = receiver.Get())
            r->HandleBulletHit(bullet, Smeltry::RaycastHit{});
    }
    ASSERT_TRUE(rig->Data().IsDead());
    EXPECT_EQ(coolShotRecorder->Count("zombieKillConfig"), 1);
    EXPECT_FALSE(head->ActiveSelf()) << "the head popped";
    int dropped = 0;
    // Inactive nodes are searched too, so a drop that is not yet shown still counts.
    for (const Loot::CurrencyLootNode* node : Smeltry::FindObjectsOfType<Loot::CurrencyLootNode>(true)) {
        const glm::vec3 at = node->GetTransform()->Position();
        // The x and z must match exactly and y must be higher. With the head at (1, 1.6, 3), a
        // node at (1, 1.9, 3) counts and one at (1.01, 1.9, 3) does not.
        dropped += at.x == headAt.x && at.z == headAt.z && at.y > headAt.y ? 1 : 0;
    }
    EXPECT_EQ(dropped, 1) << "above where the head was";
    bullets.Release();
    // The container was given a bare pointer to the loot service, so it is destroyed before the
    // service it points to is freed.
    container->Destroy();
    container.reset();
    loot.reset();
    Core::CoreScene::Reset();
}

TEST_F(ZombieRigContentTest, WarmFramesOfWalkersInPlayAllocateNothing) {
    LoadQuarry();
    const std::vector<ZombieRig*> rigs = QuarryRigs();
    RunFrames(30);
    Inject();
    // In the quarry's far corner: they are still on their way when the count is done.
    player->SetPosition({7.0f, 0.0f, -3.5f});
    for (ZombieRig* rig : rigs) {
        rig->SetActive();
        rig->Activate();
    }
    // Past the voices' first emote loop (the sound engine's stand-in allocates while a sound plays)
    // and still farther off than the distance at which a walker growls its warning.
    RunFrames(500);
    // Filled before the counter exists, because growing this vector allocates. The Follow check
    // makes sure that the walkers are still under way when counting starts.
    std::vector<glm::vec3> before;
    for (ZombieRig* rig : rigs) {
        ASSERT_EQ(rig->StateController()->State()->StateName(), "Follow");
        before.push_back(rig->GetTransform()->Position());
    }
    Smeltry::Testing::AllocationCounter allocations;
    RunFrames(144);
    // Read straight after the measured frames, before the checks below can add allocations of
    // their own.
    EXPECT_EQ(allocations.Allocations(), 0u) << "walking, planning paths and avoiding included";
    // Each walker must have covered more than one unit in those 144 frames; otherwise a count of
    // zero could come from walkers standing still.
    for (std::size_t i = 0; i < rigs.size(); ++i)
        EXPECT_GT(glm::distance(rigs[i]->GetTransform()->Position(), before[i]), 1.0f) << "walking";
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
