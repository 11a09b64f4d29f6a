/*
 * Checks how damage passes from a body part's pool to the zombie's core health, and which events
 * it raises in which order. Hit sends a test bullet straight into the receivers of a part's
 * target; the listeners added by MakeZombie write each event's name to events and its record to
 * shared fields, which the tests then read. Ready comes between building a zombie and hitting it,
 * except where the perk test swaps attachment and injection on purpose.
 */
#include "combat/enemies/zombie_health.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/enemies/zombie_test_support.h"
#include "combat/enemies/zombie_visual.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_target.h"
#include "combat/weapons/bullet_test_support.h"
#include "core/config/perk_type.h"
#include "engine/physics/raycast_hit.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

using Damage::BodyPartType;

// A zombie with three pools of 100 that pass half on while they have health: a fatal head, a torso
// and a left leg, each hit through its bullet target. The events of every hit are written down in
// order.
class ZombieHealthTest : public Testing::ZombieFixture {
  protected:
    // Builds the zombie with its root switched off, so the pools, visual and targets are filled in
    // before the parts come alive. Under an inactive parent, switching the root on is not enough;
    // the zombie then waits for the parent.
    Testing::Zombie MakeZombie(ZombieType type = ZombieType::Normal, Smeltry::Transform* parent = nullptr) {
        Testing::ZombieOptions options;
        options.type = type;
        Testing::Zombie z = Testing::MakeFullZombie("Walker", options);
        Smeltry::Trellin* root = z.rig->GetTrellin();
        root->SetActive(false);
        if (parent != nullptr) root->GetTransform()->SetParent(parent);
        Smeltry::Trellin* model = Smeltry::Trellin::Create("Model", z.logic->GetTransform());
        auto* visual = model->AddComponent<ZombieVisual>();
        visual->animationMaps.emplace_back(map.get());
        for (const BodyPartType part : {BodyPartType::Head, BodyPartType::Torso, BodyPartType::LeftLeg}) {
            Damage::HealthPool pool;
            // Only the head is fatal: emptying it kills even with core health left, while an empty
            // torso or leg does not.
            pool.isFetalOnDepleted = part == BodyPartType::Head;
            Damage::BodyPart bodyPart;
            bodyPart.bodyPartType = part;
            pool.bodyParts.push_back(std::move(bodyPart));
            z.health->healthPools.push_back(std::move(pool));
            BodyPartBulletTargets entry;
            entry.bodyPartType = part;
            entry.bulletTargets.emplace_back(Smeltry::Trellin::Create("Target", model->GetTransform())
                                                 ->AddComponent<Weapons::BulletTarget>());
            visual->bodyPartBulletTargets.push_back(entry);
        }
        root->SetActive(true);
        heard.push_back(
            z.health->OnDamaged.Add([this](const Damage::ZombieDamageInfo& info) { Note("Damaged", info); }));
        heard.push_back(z.health->OnHealthPoolDepleted.Add(
            [this](const Damage::ZombieDamageInfo& info) { Note("Depleted", info); }));
        heard.push_back(
            z.health->OnKilled.Add([this](const Damage::ZombieDamageInfo& info) { Note("Killed", info); }));
        return z;
    }

    // Each event overwrites the fields, so after a hit they describe its last event: Depleted
    // rather than Killed when the kill is raised first. A hit that raises nothing leaves them as
    // they were, since Hit clears only the names.
    void Note(const char* what, const Damage::ZombieDamageInfo& info) {
        events.emplace_back(what);
        last = info.DamageInfo;
        killingBlow = info.IsKillingBlow;
        dodged = info.IsDodged;
        aliveOnImpact = info.WasBodyPartAliveOnImpact;
        bullet = info.Bullet;
        detonation = info.DetonationId;
    }

    // A bullet of a gun dealing `damage` (criticals 200 %) through the part's target, as its flight
    // delivers it.
    std::vector<std::string> Hit(const Testing::Zombie& z, BodyPartType part, float damage,
                                 std::uint32_t detonation = 1, float criticalChance = 0.0f) {
        events.clear();
        // By default no hit is critical, and successive hits share detonation 1, so they count as
        // pellets of one shell, which matters once the zombie is dead.
        Weapons::Bullet* bullet = bullets.Fire(Config::GunStats(damage, 200.0f, criticalChance), detonation);
        const Weapons::BulletTarget* target = z.logic->Visual()->BulletTargetLookUp().at(part).front().Get();
        for (const auto& receiver : target->Receivers()) {
            if (Weapons::IBulletHitReceiver* r = receiver.Get())
                r->HandleBulletHit(bullet, Smeltry::RaycastHit{});
        }
        return events;
    }

    float Pool(const Testing::Zombie& z, BodyPartType part) {
        return z.health->HealthPoolLookUp(part).CurrentHealth();
    }

    void SetUp() override {
        ZombieFixture::SetUp();
        map = std::make_unique<Animation::AnimationMap>();
    }

    // The subscriptions go first, as their callbacks write into this fixture; the bullets and the
    // map follow, ahead of the base fixture.
    void TearDown() override {
        heard.clear();
        bullets.Release();
        map.reset();
        ZombieFixture::TearDown();
    }

    // The frame comes first so that the rig is attached by the time the injection arrives.
    void Ready() {
        RunFrames(1);
        Inject();
    }

    std::unique_ptr<Animation::AnimationMap> map;
    Weapons::Testing::TestBullets bullets;
    std::vector<Smeltry::Subscription> heard;
    std::vector<std::string> events;
    Damage::DamageInfo last;
    bool killingBlow = false;
    bool dodged = false;
    bool aliveOnImpact = false;
    const Weapons::Bullet* bullet = nullptr;
    std::uint32_t detonation = 0;
};

using Events = std::vector<std::string>;

// Pool and core start at 100. The first 40 leaves the pool 60 and takes half, 20, off the core.
// The next 80 empties the pool and takes 40, half of the raw damage rather than of the 60 the pool
// still had. From then on 10 costs the core 10.
TEST_F(ZombieHealthTest, TheTorsoPassesHalfWhileItHasHealthAndAllOnceEmpty) {
    Testing::Zombie z = MakeZombie();
    Ready();
    EXPECT_EQ(Hit(z, BodyPartType::Torso, 40.0f), (Events{"Damaged"}));
    EXPECT_FLOAT_EQ(Pool(z, BodyPartType::Torso), 60.0f);
    EXPECT_FLOAT_EQ(z.health->CurrentHealth(), 80.0f);
    EXPECT_TRUE(last.IsMinorHit);
    EXPECT_EQ(Hit(z, BodyPartType::Torso, 80.0f), (Events{"Damaged", "Depleted"}));
    EXPECT_FLOAT_EQ(Pool(z, BodyPartType::Torso), 0.0f);
    EXPECT_FLOAT_EQ(z.health->CurrentHealth(), 40.0f) << "80 raw at half: the pool gave only 60 of it";
    EXPECT_EQ(Hit(z, BodyPartType::Torso, 10.0f), (Events{"Damaged"}));
    EXPECT_FLOAT_EQ(z.health->CurrentHealth(), 30.0f) << "an empty pool passes it all";
    EXPECT_FALSE(last.IsMinorHit);
}

// The order tells how the zombie died. When the damage itself uses up the core, Killed comes
// before Depleted; when the core outlasts the hit and the emptied fatal pool finishes it, Killed
// comes last.
TEST_F(ZombieHealthTest, HitsThatKillRaiseTheirEventsInTheirOwnOrder) {
    struct Case {
        const char* what;
        std::function<void(Testing::Zombie&)> before;
        BodyPartType part;
        float damage;
        Events events;
        float core;
    };
    // 100 on the head takes 50 off the core. From 100 that leaves 50, so the fatal pool has to
    // kill; after the torso shot has brought the core to 50 it leaves 0, so the damage kills. For
    // the downed zombie 200 at half is 100, the entire core.
    const Case cases[] = {
        {"a fatal head emptied with the core at 50",
         nullptr,
         BodyPartType::Head,
         100.0f,
         {"Damaged", "Depleted", "Killed"},
         0.0f},
        {"a head shot whose damage alone kills",
         [this](Testing::Zombie& z) { Hit(z, BodyPartType::Torso, 100.0f); },
         BodyPartType::Head,
         100.0f,
         {"Damaged", "Killed", "Depleted"},
         0.0f},
        {"a downed zombie's head: 200 at once",
         [](Testing::Zombie& z) { z.rig->Data().IsKnockedDown = true; },
         BodyPartType::Head,
         1.0f,
         {"Damaged", "Killed", "Depleted"},
         0.0f},
    };
    for (const Case& c : cases) {
        Testing::Zombie z = MakeZombie();
        Ready();
        if (c.before) c.before(z);
        EXPECT_EQ(Hit(z, c.part, c.damage), c.events) << c.what;
        EXPECT_FLOAT_EQ(z.health->CurrentHealth(), c.core) << c.what;
        EXPECT_TRUE(killingBlow) << c.what;
        EXPECT_FALSE(last.IsCriticalHit) << c.what;
        Smeltry::Object::Destroy(z.rig->GetTrellin());
        RunFrames(1);
    }
}

// 250 at half is 125, more than the core's 100, so the first pellet kills. Detonation 7 again
// still reports damage on the corpse; detonation 8 reports nothing.
TEST_F(ZombieHealthTest, APelletOfTheKillingShellShowsOnTheCorpseAndNothingElseDoes) {
    Testing::Zombie z = MakeZombie();
    Ready();
    EXPECT_EQ(Hit(z, BodyPartType::Torso, 250.0f, 7), (Events{"Damaged", "Killed", "Depleted"}));
    EXPECT_EQ(Hit(z, BodyPartType::Torso, 250.0f, 7), (Events{"Damaged"}));
    EXPECT_EQ(Hit(z, BodyPartType::LeftLeg, 20.0f, 8), (Events{})) << "another shell";
    // The hit before raised nothing, so events is empty here and what it holds afterwards comes
    // from ForceKill.
    z.health->ForceKill();
    EXPECT_EQ(events, (Events{"Depleted"})) << "a forced kill of a corpse kills nothing";
}

// Listeners read the round and its shell off the record instead of asking what dealt the damage.
TEST_F(ZombieHealthTest, AHitsRecordNamesItsBulletAndDetonationAndABlastsNeither) {
    Testing::Zombie z = MakeZombie();
    Ready();
    EXPECT_EQ(Hit(z, BodyPartType::Torso, 250.0f, 7), (Events{"Damaged", "Killed", "Depleted"}));
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->DetonationID(), 7u);
    EXPECT_EQ(detonation, 7u);

    // bullet and detonation still hold the values of the first zombie's last hit, so null and 0
    // below show that the blast's record overwrote them.
    Testing::Zombie other = MakeZombie();
    Ready();
    Damage::ExplosionImpactInfo blast;
    events.clear();
    other.health->ReceiveExplosion(blast);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "Damaged");
    EXPECT_EQ(bullet, nullptr) << "a blast has no bullet";
    EXPECT_EQ(detonation, 0u);
}

TEST_F(ZombieHealthTest, ADowningOrDodgingZombieTakesWhatItsPoolsAllow) {
    Testing::Zombie z = MakeZombie();
    Ready();
    z.rig->Data().IsDodging = true;
    EXPECT_EQ(Hit(z, BodyPartType::Torso, 40.0f), (Events{"Damaged"}));
    EXPECT_TRUE(dodged);
    EXPECT_TRUE(aliveOnImpact);
    EXPECT_FLOAT_EQ(z.health->CurrentHealth(), 100.0f);
    z.rig->Data().IsDodging = false;
    Hit(z, BodyPartType::LeftLeg, 200.0f);
    z.rig->Data().IsCrawling = true;
    EXPECT_EQ(Hit(z, BodyPartType::LeftLeg, 30.0f), (Events{"Damaged"}));
    EXPECT_FLOAT_EQ(last.DamageDealt, 0.0f) << "an empty leg of a downed zombie gives nothing";
}

// Mend: a zombie injected before its rig attached (under an inactive parent) missed its perks.
TEST_F(ZombieHealthTest, HardModeAndSmallGuyApplyOnceAtTheLaterOfInjectionAndAttachment) {
    loadout->SetLoadout(std::make_shared<Testing::PerkLoadout>(
        std::vector<Config::PerkType>{Config::PerkType::HardMode, Config::PerkType::SmallGuy}));
    // Ready attaches and then injects; the other round injects while the inactive parent holds the
    // zombie back. Both must end at the same health.
    for (const bool injectedFirst : {false, true}) {
        Smeltry::Trellin* parent = Smeltry::Trellin::Create("Group");
        if (injectedFirst) parent->SetActive(false);
        Testing::Zombie z = MakeZombie(ZombieType::Tough, parent->GetTransform());
        if (injectedFirst) {
            Inject();
            parent->SetActive(true);
            RunFrames(1);
        } else {
            Ready();
        }
        Inject();  // a second injection changes nothing
        EXPECT_FLOAT_EQ(z.health->MaxHealth(), 50.0f) << injectedFirst;
        EXPECT_FLOAT_EQ(z.health->CurrentHealth(), 50.0f) << injectedFirst;
        // 100 halved once is 50; halved twice it would be 25.
        EXPECT_FLOAT_EQ(Pool(z, BodyPartType::Torso), 50.0f) << "pools halved too";
        Hit(z, BodyPartType::Torso, 40.0f);
        EXPECT_FLOAT_EQ(last.RawDamage, 20.0f) << "hard mode halves a normal hit";
        // A chance of 100 makes the hit critical: 10 at 200 percent is 20. Halved by hard mode it
        // would be 10.
        Hit(z, BodyPartType::LeftLeg, 10.0f, 1, 100.0f);
        EXPECT_FLOAT_EQ(last.RawDamage, 20.0f) << "but not a critical one";
        Smeltry::Object::Destroy(parent);
        RunFrames(1);
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
