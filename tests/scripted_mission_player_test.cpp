#include "app/scripted_mission_player.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/scripted_target_props.h"
#include "combat/damage/body_part.h"
#include "combat/damage/explosion_behaviour.h"
#include "combat/damage/explosion_trigger.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_test_support.h"
#include "combat/enemies/zombie_visual.h"
#include "combat/guns/gun.h"
#include "combat/guns/gun_rig_test_support.h"
#include "combat/guns/magazine_reloader.h"
#include "combat/targets/css_trigger_shooting_target.h"
#include "combat/weapons/bullet_target.h"
#include "combat/weapons/cartridge.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/transform.h"
#include "engine/testing/allocation_counter.h"
#include "engine/xr/input_device.h"
#include "engine/xr/xr_device_layer.h"
#include "mission/loot/loot_nodes.h"
#include "mission/player/abstract_holdable.h"
#include "mission/player/gameplay_hand.h"

namespace Grimhollow::Gameplay {
namespace {

// Hands the devices to a test's own poll, as the runner's provider hands them to the player.
class PlayerPollProvider final : public Smeltry::XRDeviceProvider {
  public:
    explicit PlayerPollProvider(std::function<void(Smeltry::XRDeviceFeed&)> poll) : poll(std::move(poll)) {}
    void Start(Smeltry::XRDeviceFeed& feed) override {
        for (Smeltry::XRNode node :
             {Smeltry::XRNode::Head, Smeltry::XRNode::LeftHand, Smeltry::XRNode::RightHand}) {
            if (!feed.IsConnected(node)) feed.Connect(node);
        }
    }
    void Poll(Smeltry::XRDeviceFeed& feed) override { poll(feed); }

  private:
    std::function<void(Smeltry::XRDeviceFeed&)> poll;
};

float RightTrigger() {
    float value = 0.0f;
    Smeltry::InputDevices::GetDeviceAtXRNode(Smeltry::XRNode::RightHand)
        .TryGetFeatureValue(Smeltry::CommonUsages::trigger, value);
    return value;
}

// The mission rig with the new game's guns, the B250 in the right hand and the secondary gun in
// the holster, worked by the scripted player against a mark ahead of the muzzle every frame.
class ScriptedMissionPlayerTest : public Weapons::Testing::GunRigFixture {
  protected:
    void SetUp() override {
        GunRigFixture::SetUp();
        primary = behaviour->PrimaryGun();
        secondary = behaviour->SecondaryGun();
        ASSERT_NE(secondary, nullptr) << "the new game's loadout has a secondary gun";
        right = behaviour->rightHand.Get();
        const Smeltry::Transform* gun = primary->GetTransform();
        mark = gun->Position() + gun->Forward() * 8.0f;
        shots.push_back(primary->OnFired.Add([this] { ++primaryShots; }));
        shots.push_back(secondary->OnFired.Add([this] { ++secondaryShots; }));
    }

    // From the next frame on, the player works the right hand's gun each frame; `watch` runs
    // around it, told whether the gun was ready before and whether the player pulled.
    void Fight(std::function<void(bool ready, bool pulled)> watch = {}) {
        Smeltry::XRDeviceLayer::SetProvider(
            std::make_unique<PlayerPollProvider>([this, watch](Smeltry::XRDeviceFeed& feed) {
                const Weapons::Gun* held = HeldGun();
                const bool ready = held != nullptr && held->IsReadyToFire();
                const bool down = RightTrigger() > 0.5f;
                player.WorkGun(*right, *behaviour, Smeltry::XRNode::RightHand, feed, mark);
                if (watch) watch(ready, !down && RightTrigger() > 0.5f);
            }));
    }

    Weapons::Gun* HeldGun() const {
        for (Weapons::Gun* gun : {primary, secondary}) {
            if (right->CurrentHeldItem() == static_cast<IHoldableItem*>(gun->GunHoldable())) return gun;
        }
        return nullptr;
    }

    ScriptedMissionPlayer player;
    Weapons::Gun* primary = nullptr;
    Weapons::Gun* secondary = nullptr;
    GameplayHand* right = nullptr;
    glm::vec3 mark{0.0f};
    int primaryShots = 0;
    int secondaryShots = 0;
    std::vector<Smeltry::Subscription> shots;
};

// The gun has no fire-rate timer: the player pulls as its mechanism comes back and never while it
// cycles, so every pull fires.
TEST_F(ScriptedMissionPlayerTest, PullsTheTriggerOnlyAsTheGunBecomesReady) {
    int pulls = 0;
    int pullsWhileBusy = 0;
    int busyFrames = 0;
    Fight([&](bool ready, bool pulled) {
        busyFrames += ready ? 0 : 1;
        pulls += pulled ? 1 : 0;
        pullsWhileBusy += pulled && !ready ? 1 : 0;
    });
    ASSERT_TRUE(RunUntil([&] { return primaryShots >= 3; }, 72 * 5));
    EXPECT_EQ(pullsWhileBusy, 0);
    EXPECT_GT(busyFrames, 0) << "the mechanism cycled between the shots";
    EXPECT_LE(pulls - primaryShots, 1) << "every pull but the last already fired";
}

// An empty magazine is ejected and the next taken from the belt: the gun's well goes to its reloader.
TEST_F(ScriptedMissionPlayerTest, EjectsAnEmptyMagazineAndTakesTheNextAtTheBelt) {
    int ejected = 0;
    int reloaded = 0;
    shots.push_back(primary->OnEject.Add([&] { ++ejected; }));
    shots.push_back(primary->OnReload.Add([&] { ++reloaded; }));
    Fight();
    ASSERT_TRUE(RunUntil([&] { return primary->RemainingAmmo() == 0; }, 72 * 20)) << "shot dry";
    const int dry = primaryShots;
    ASSERT_TRUE(RunUntil([&] { return reloaded == 1; }, 72 * 5)) << "reloaded at the belt";
    EXPECT_EQ(ejected, 1);
    ASSERT_TRUE(RunUntil([&] { return primaryShots > dry; }, 72 * 5)) << "and fires on";
    EXPECT_EQ(right->CurrentHeldItem(), static_cast<IHoldableItem*>(primary->GunHoldable()));
}

// A primary gun with nothing left in it or on the belt is swapped for the secondary gun, which
// fires on.
TEST_F(ScriptedMissionPlayerTest, DrawsTheSecondaryGunWhenThePrimaryIsDry) {
    Weapons::MagazineReloader* belt = primary->Reloader();
    ASSERT_NE(belt, nullptr);
    while (belt->HasAmmoLeft()) belt->TakeMagazine();
    Fight();
    ASSERT_TRUE(RunUntil([&] { return HeldGun() == secondary; }, 72 * 20)) << "drawn from the holster";
    EXPECT_EQ(primary->RemainingAmmo(), 0);
    ASSERT_TRUE(RunUntil([&] { return secondaryShots > 0; }, 72 * 5)) << "and fired";
}

// The kill line names the zombie, the part the killing round hit and the gun as its template names
// it; a blast has neither.
TEST_F(ScriptedMissionPlayerTest, TheKillLineSaysThePartAndTheGun) {
    Weapons::Ammo* fired = nullptr;
    shots.push_back(primary->OnAmmoFired.Add([&](Weapons::Ammo* ammo) { fired = ammo; }));
    Fight();
    ASSERT_TRUE(RunUntil([&] { return fired != nullptr; }, 72 * 2));
    const auto* cartridge = dynamic_cast<Weapons::Cartridge*>(fired);
    ASSERT_NE(cartridge, nullptr);
    ASSERT_NE(cartridge->Bullet(), nullptr);
    struct Case {
        Damage::BodyPartType part;
        bool byTheRound;
        const char* line;
    };
    for (const Case& c : {Case{Damage::BodyPartType::Head, true, "WalkerC killed: head, B250"},
                          Case{Damage::BodyPartType::LeftLeg, true, "WalkerC killed: leftleg, B250"},
                          Case{Damage::BodyPartType::Torso, false, "WalkerC killed: torso, none"}}) {
        Damage::BodyPart part;
        part.bodyPartType = c.part;
        const Smeltry::RaycastHit hit{};
        const Damage::ZombieDamageInfo info =
            c.byTheRound
                ? Damage::ZombieDamageInfo(&part, hit, cartridge->Bullet(), true, glm::vec3(0.0f, 0.0f, 1.0f))
                : Damage::ZombieDamageInfo(&part, hit, nullptr, false, glm::vec3(0.0f));
        EXPECT_EQ(ScriptedMissionPlayer::KillLine("WalkerC", info), c.line);
    }
    const Damage::ZombieDamageInfo blast(nullptr, Smeltry::RaycastHit{}, nullptr, false, glm::vec3(0.0f));
    EXPECT_EQ(ScriptedMissionPlayer::KillLine("WalkerC", blast), "WalkerC killed: none, none");
    // The runner logs every kill of a fight: the line is written into the text the last one left.
    {
        Damage::BodyPart head;
        head.bodyPartType = Damage::BodyPartType::Head;
        const Damage::ZombieDamageInfo shot(&head, Smeltry::RaycastHit{}, cartridge->Bullet(), true,
                                            glm::vec3(0.0f, 0.0f, 1.0f));
        const std::string zombie = "Quarry_Phase1_Zombies_WalkerC";
        std::string line;
        ScriptedMissionPlayer::KillLine(line, zombie, shot);
        Smeltry::Testing::AllocationCounter counter;
        ScriptedMissionPlayer::KillLine(line, zombie, shot);
        EXPECT_EQ(counter.Allocations(), 0u);
        EXPECT_EQ(line, "Quarry_Phase1_Zombies_WalkerC killed: head, B250");
    }
    EXPECT_EQ(ScriptedMissionPlayer::RunFigures(41, 35, 8, 6, 0),
              "Run figures: 41 shots, 35 hits, 8 kills, 6 head shots, accuracy 85%, damage taken 0");
    EXPECT_EQ(ScriptedMissionPlayer::RunFigures(0, 0, 0, 0, 1),
              "Run figures: 0 shots, 0 hits, 0 kills, 0 head shots, accuracy 0%, damage taken 1");
}

// Zombies of a fight, each with a head to aim at, standing where a test puts them.
class ScriptedMissionPlayerTargetTest : public Enemies::Testing::ZombieFixture {
  protected:
    Enemies::ZombieRig* MakeZombie(const std::string& name, const glm::vec3& at) {
        Enemies::Testing::Zombie z = Enemies::Testing::MakeFullZombie(name);
        Smeltry::Trellin* root = z.rig->GetTrellin();
        root->SetActive(false);
        root->GetTransform()->SetPosition(at);
        Smeltry::Trellin* model = Smeltry::Trellin::Create("Model", z.logic->GetTransform());
        auto* visual = model->AddComponent<Enemies::ZombieVisual>();
        Enemies::Testing::AddPool(*z.health, Damage::BodyPartType::Head, true);
        Smeltry::Trellin* head = Smeltry::Trellin::Create("Head", model->GetTransform());
        head->GetTransform()->SetLocalPosition({0.0f, 1.7f, 0.0f});
        head->AddComponent<Smeltry::SphereCollider>()->SetRadius(0.12f);
        Enemies::BodyPartBulletTargets entry;
        entry.bodyPartType = Damage::BodyPartType::Head;
        entry.bulletTargets.emplace_back(head->AddComponent<Weapons::BulletTarget>());
        visual->bodyPartBulletTargets.push_back(entry);
        // The swing plays on the layer the walkers' attacks use.
        z.attack->layer = Config::Identifiers::ZombieAnimationLayers::ACTION_LAYER;
        root->SetActive(true);
        attacks.emplace_back(z.attack);
        healths.emplace_back(z.health);
        return z.rig;
    }

    std::vector<Smeltry::Ref<Enemies::ZombieAttackBehaviour>> attacks;
    std::vector<Smeltry::Ref<Enemies::ZombieHealth>> healths;
};

// The nearest living zombie is shot first, unless another is about to swing: that one is stopped
// first. Dead ones are passed over, and the mark in hand keeps its place against one barely nearer.
TEST_F(ScriptedMissionPlayerTargetTest, AZombieAboutToSwingComesFirstAndTheDeadAreSkipped) {
    struct Case {
        const char* name;
        float farZ;
        bool farSwings;
        bool nearDead;
        bool farDead;
        bool farInHand;
        const char* chosen;
    };
    const Case cases[] = {
        {"the nearest", 9.0f, false, false, false, false, "Near"},
        {"the one about to swing", 9.0f, true, false, false, false, "Far"},
        {"the living one", 9.0f, false, true, false, false, "Far"},
        {"the living one though the dead swung", 9.0f, true, false, true, false, "Near"},
        {"none when all are dead", 9.0f, false, true, true, false, ""},
        {"the mark in hand against one barely nearer", 3.5f, false, false, false, true, "Far"},
        {"one far nearer than the mark in hand", 9.0f, false, false, false, true, "Near"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        attacks.clear();
        healths.clear();
        std::vector<Smeltry::Ref<Enemies::ZombieRig>> fight;
        fight.emplace_back(MakeZombie("Near", {0.0f, 0.0f, 3.0f}));
        fight.emplace_back(MakeZombie("Far", {1.0f, 0.0f, c.farZ}));
        // Parked on their first frame, injected with the scene, then brought into the fight.
        RunFrames(1);
        Inject();
        for (const auto& zombie : fight) zombie->SetActive();
        RunFrames(1);
        if (c.farSwings) attacks[1]->StartAttackAnimation();
        if (c.nearDead) healths[0]->ForceKill();
        if (c.farDead) healths[1]->ForceKill();
        glm::vec3 head{0.0f};
        const Enemies::ZombieRig* chosen = ScriptedMissionPlayer::ChooseTarget(
            fight, glm::vec3(0.0f, 1.6f, 0.0f), head, c.farInHand ? fight[1].Get() : nullptr);
        EXPECT_EQ(chosen != nullptr ? chosen->GetTrellin()->Name() : std::string(), c.chosen);
        if (chosen != nullptr) {
            EXPECT_NEAR(head.y, 1.7f, 0.01f) << "at the middle of its head";
        }
        for (const auto& zombie : fight) Smeltry::Object::Destroy(zombie->GetTrellin());
        RunFrames(1);
    }
}

// The stage's props among a fight: a barrel is worth a round with two walkers in its blast and the
// gun outside it, a standee until it is hit, loot that only a shot collects once no walker stands;
// nothing while a walker swings, and nothing a round would not reach first.
TEST_F(ScriptedMissionPlayerTargetTest, ThePropsWorthARoundComeBeforeTheWalkersOfTheFight) {
    struct Case {
        const char* name;
        int walkersAtTheBarrel;
        float gunZ;
        bool swings;
        bool standee;
        bool standeeHit;
        bool loot;
        bool lootFalls;
        bool wall;
        const char* chosen;
    };
    const Case cases[] = {
        {"a barrel with two walkers in its blast", 2, 0.0f, false, true, false, true, false, false, "Barrel"},
        {"not a barrel with one", 1, 0.0f, false, false, false, false, false, false, ""},
        {"not a barrel the gun stands in the blast of", 2, 6.0f, false, false, false, false, false, false,
         ""},
        {"nothing while a walker swings", 2, 0.0f, true, true, false, true, false, false, ""},
        {"the standee before loot while a walker stands", 1, 0.0f, false, true, false, true, false, false,
         "Standee"},
        {"not a standee already hit", 1, 0.0f, false, true, true, false, false, false, ""},
        {"loot lying still once no walker stands", 0, 0.0f, false, false, false, true, false, false, "Ammo"},
        {"not loot that lands by itself", 0, 0.0f, false, false, false, true, true, false, ""},
        {"nothing behind a wall", 0, 0.0f, false, true, false, true, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        attacks.clear();
        healths.clear();
        std::vector<Smeltry::Trellin*> props;
        Smeltry::Trellin* barrel = Smeltry::Trellin::Create("Barrel");
        barrel->GetTransform()->SetPosition({0.0f, 0.5f, 10.0f});
        barrel->AddComponent<Smeltry::BoxCollider>()->SetSize({0.6f, 1.0f, 0.6f});
        barrel->AddComponent<Damage::ExplosionBehaviour>()->outerRadius = 4.0f;
        barrel->AddComponent<Damage::ExplosionTrigger>();
        props.push_back(barrel);
        if (c.standee) {
            Smeltry::Trellin* standee = Smeltry::Trellin::Create("Standee");
            standee->GetTransform()->SetPosition({-4.0f, 0.9f, 8.0f});
            standee->AddComponent<Smeltry::BoxCollider>()->SetSize({0.6f, 1.8f, 0.05f});
            standee->AddComponent<Targets::CssTriggerShootingTarget>()->hasBeenHit = c.standeeHit;
            props.push_back(standee);
        }
        if (c.loot) {
            Smeltry::Trellin* ammo = Smeltry::Trellin::Create("Ammo");
            ammo->GetTransform()->SetPosition({4.0f, 1.0f, 8.0f});
            auto* body = ammo->AddComponent<Smeltry::Rigidbody>();
            body->SetIsKinematic(!c.lootFalls);
            body->SetUseGravity(false);
            auto* trigger = ammo->AddComponent<Smeltry::SphereCollider>();
            trigger->SetRadius(0.15f);
            trigger->SetIsTrigger(true);
            ammo->AddComponent<Loot::AmmoLootNode>()->body = body;
            props.push_back(ammo);
        }
        if (c.wall) {
            Smeltry::Trellin* wall = Smeltry::Trellin::Create("Wall");
            wall->GetTransform()->SetPosition({0.0f, 1.0f, 2.0f});
            wall->AddComponent<Smeltry::BoxCollider>()->SetSize({20.0f, 4.0f, 0.2f});
            props.push_back(wall);
        }
        std::vector<Smeltry::Ref<Enemies::ZombieRig>> fight;
        for (int i = 0; i < c.walkersAtTheBarrel; ++i)
            fight.emplace_back(MakeZombie("AtTheBarrel", {i == 0 ? -1.2f : 1.2f, 0.0f, 11.0f}));
        RunFrames(1);
        Inject();
        for (const auto& zombie : fight) zombie->SetActive();
        RunFrames(1);
        if (c.swings) attacks[0]->StartAttackAnimation();
        glm::vec3 mark{0.0f};
        const glm::vec3 gun(0.0f, 1.6f, c.gunZ);
        const bool chose = ChooseScriptedPropMark(fight, gun, mark);
        std::string chosen;
        for (const Smeltry::Trellin* prop : props) {
            if (chose && glm::distance(mark, prop->GetTransform()->Position()) < 0.05f) chosen = prop->Name();
        }
        EXPECT_EQ(chose, *c.chosen != '\0');
        EXPECT_EQ(chosen, c.chosen);
        for (const auto& zombie : fight) Smeltry::Object::Destroy(zombie->GetTrellin());
        for (Smeltry::Trellin* prop : props) Smeltry::Object::Destroy(prop);
        RunFrames(1);
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay
