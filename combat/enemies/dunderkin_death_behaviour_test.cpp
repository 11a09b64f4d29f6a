/*
 * Checks the Dunderkin's rule from outside, through the mission clock, the cool shot events and
 * the flag on the rig's data. One test runs a table of perks, the other swaps the order of
 * injection and attachment. Both loop over one fixture, so each round has to put the clock back to
 * 10 s and destroy its zombie before the next begins.
 */
#include "combat/enemies/dunderkin_death_behaviour.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/enemies/zombie_test_support.h"
#include "core/config/perk_type.h"
#include "mission/flow/mission_timer_service.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

using Config::PerkType;

// A Dunderkin with a fatal head, its rule on the logic, the real mission clock (10 s run so far)
// and the cool shots, whose announcements are written down.
class DunderkinDeathBehaviourTest : public Testing::ZombieFixture {
  protected:
    // The base goes first because the container and the cool shots used here are its own. The
    // clock is added before any test injects, so the rule can find it.
    void SetUp() override {
        ZombieFixture::SetUp();
        timer = std::make_unique<MissionTimerService>();
        timer->AdjustElapsedTime(10.0f);
        container->Add(timer.get());
        heard.push_back(coolShots->OnDunderkinPenalty.Add([this](ZombieRig* zombie, float seconds) {
            penalties.push_back({zombie, seconds});
        }));
        heard.push_back(coolShots->OnDunderkinBonus.Add([this](ZombieRig* zombie, float seconds) {
            bonuses.push_back({zombie, seconds});
        }));
    }

    // Undone in reverse: the listeners capture this fixture and go first, and the container goes
    // before the clock it was given a bare pointer to.
    void TearDown() override {
        heard.clear();
        container.reset();
        timer.reset();
        ZombieFixture::TearDown();
    }

    // Under `parent` when given; injected and attached in the usual order.
    Testing::Zombie MakeDunderkin(Smeltry::Transform* parent = nullptr) {
        Testing::ZombieOptions options;
        options.type = ZombieType::Dunderkin;
        Testing::Zombie z = Testing::MakeFullZombie("Dunderkin", options);
        Smeltry::Trellin* root = z.rig->GetTrellin();
        // Kept inactive while it is put together, so the rule already knows its zombie's health
        // when the object wakes.
        root->SetActive(false);
        if (parent != nullptr) root->GetTransform()->SetParent(parent);
        root->GetTransform()->SetPosition({1.0f, 0.0f, 4.0f});
        Testing::AddPool(*z.health, Damage::BodyPartType::Head, true);
        rule = z.logic->GetTrellin()->AddComponent<DunderkinDeathBehaviour>();
        rule->zombieHealth = z.health;
        root->SetActive(true);
        return z;
    }

    // The frame comes before the injection so that the rig is attached by then and the rule
    // applies at once.
    void Ready() {
        RunFrames(1);
        Inject();
    }

    struct Heard {
        ZombieRig* zombie;
        float seconds;
    };

    std::unique_ptr<MissionTimerService> timer;
    DunderkinDeathBehaviour* rule = nullptr;
    std::vector<Smeltry::Subscription> heard;
    std::vector<Heard> penalties;
    std::vector<Heard> bonuses;
};

TEST_F(DunderkinDeathBehaviourTest, AKillCostsTimeEarnsItWithDunderkinTimeAndChangesNothingWithDunderkinRun) {
    struct Case {
        const char* what;
        std::vector<PerkType> perks;
        bool cannotGenerateCss;
        float clock;
        int penalties;
        int bonuses;
        int cancelCoolShots;
    };
    // Each clock value starts from 10 s: 10 + 5 = 15 with no perk, 10 - 3 = 7 with DunderkinTime,
    // and 10 unchanged with DunderkinRun.
    const Case cases[] = {
        {"no perk: a penalty, added", {}, true, 15.0f, 1, 0, 1},
        {"DunderkinTime: a bonus, taken off", {PerkType::DunderkinTime}, false, 7.0f, 0, 1, 0},
        {"DunderkinRun: nothing", {PerkType::DunderkinRun}, false, 10.0f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The loadout must be in place before Ready, since the rule reads the perks for the cool
        // shot flag as it applies.
        loadout->SetLoadout(std::make_shared<Testing::PerkLoadout>(c.perks));
        penalties.clear();
        bonuses.clear();
        // A new recorder for each case, so the count below covers this kill alone.
        coolShotRecorder = std::make_unique<CoolShots::Testing::CoolShotRecorder>(*coolShots);
        Testing::Zombie z = MakeDunderkin();
        Ready();
        EXPECT_EQ(z.rig->Data().CannotGenerateCss, c.cannotGenerateCss) << c.what;
        z.health->ForceKill();
        z.health->ForceKill();  // a corpse is killed once
        EXPECT_FLOAT_EQ(timer->TimeElapsed(), c.clock) << c.what;
        ASSERT_EQ(static_cast<int>(penalties.size()), c.penalties) << c.what;
        ASSERT_EQ(static_cast<int>(bonuses.size()), c.bonuses) << c.what;
        for (const Heard& h : penalties) {
            EXPECT_EQ(h.zombie, z.rig) << c.what;
            EXPECT_FLOAT_EQ(h.seconds, 5.0f) << c.what;
        }
        for (const Heard& h : bonuses)
            EXPECT_FLOAT_EQ(h.seconds, 3.0f) << c.what << ": announced as saved time";
        EXPECT_EQ(coolShotRecorder->Count("dunderkinKilledConfig"), c.cancelCoolShots) << c.what;
        // Brings the clock back to 10 s from wherever the case left it: -5 from 15, +3 from 7.
        timer->AdjustElapsedTime(10.0f - timer->TimeElapsed());
        Smeltry::Object::Destroy(z.rig->GetTrellin());
        RunFrames(1);
    }
}

// Mend: a Dunderkin injected before its rig attached (under an inactive parent) missed its rule.
TEST_F(DunderkinDeathBehaviourTest, TheRuleAppliesOnceAtTheLaterOfInjectionAndAttachment) {
    for (const bool injectedFirst : {false, true}) {
        penalties.clear();
        Smeltry::Trellin* parent = Smeltry::Trellin::Create("Group");
        // MakeDunderkin switches its root on, but under an inactive parent the zombie still does
        // not wake, so injection finds no rig.
        if (injectedFirst) parent->SetActive(false);
        Testing::Zombie z = MakeDunderkin(parent->GetTransform());
        if (injectedFirst) {
            Inject();
            EXPECT_FALSE(z.rig->Data().CannotGenerateCss) << "no rig yet";
            // Waking the parent lets the rig attach, which raises OnInitialized and applies the
            // rule that injection had to put off.
            parent->SetActive(true);
            RunFrames(1);
        } else {
            Ready();
        }
        Inject();  // a second injection changes nothing
        EXPECT_TRUE(z.rig->Data().CannotGenerateCss) << injectedFirst;
        z.health->ForceKill();
        EXPECT_EQ(penalties.size(), 1u) << injectedFirst << ": one penalty, however often it was injected";
        EXPECT_FLOAT_EQ(timer->TimeElapsed(), 15.0f) << injectedFirst;
        // Takes the 5 s penalty back off, so the second round also starts at 10 s and ends at 15.
        timer->AdjustElapsedTime(-5.0f);
        Smeltry::Object::Destroy(parent);
        RunFrames(1);
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
