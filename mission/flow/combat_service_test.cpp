/*
 * Drives the combat service inside a mission session and checks which zombies hold a fight, what
 * ends a wait and with which result. The fixture starts a session, and the tests make zombies, run
 * a frame so that their logic is attached, and then register them. An awaited outcome lands in a
 * shared slot that stays empty while the fight goes on, so the tests run frames and look whether
 * the slot is filled.
 */
#include "mission/flow/combat_service.h"

#include <gtest/gtest.h>

#include <vector>

#include "mission/flow/combat_test_support.h"
#include "mission/flow/player_health_service.h"

namespace Grimhollow::Gameplay {
namespace {

using Enemies::ZombieRig;
using Testing::MakeZombie;
using ZombieRefs = std::vector<Smeltry::Ref<ZombieRig>>;

class CombatServiceTest : public Testing::CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        combat = Service<CombatService>();
    }

    CombatService* combat = nullptr;
};

TEST_F(CombatServiceTest, OnlyLivingZombiesThatMustDieHoldTheFightAndTheEventHearsThemAll) {
    ZombieRig* dead = MakeZombie("Dead");
    ZombieRig* free = MakeZombie("Free", false);
    ZombieRig* blocking = MakeZombie("Blocking");
    RunFrames(1);
    // Killed before registration, so it is its state and not a kill event that keeps it out of the
    // list.
    dead->Logic()->Health()->ForceKill();
    ZombieRefs heard;
    auto onRegistered =
        combat->OnZombiesRegisteredForCombat.Add([&heard](std::span<const Smeltry::Ref<ZombieRig>> zombies) {
            heard.assign(zombies.begin(), zombies.end());
        });

    const ZombieRefs zombies = {dead, free, blocking};
    combat->RegisterForCombat(zombies);

    EXPECT_EQ(combat->EnemiesInCombat(), ZombieRefs{blocking});
    EXPECT_EQ(heard, zombies);
    session->Update();
    EXPECT_EQ(combat->EnemiesInCombat().size(), 1u);
    blocking->Logic()->Health()->ForceKill();
    session->Update();
    EXPECT_TRUE(combat->EnemiesInCombat().empty());
}

TEST_F(CombatServiceTest, TheFightEndsAtTheFirstPollWithNoBlockingZombieLeft) {
    enum class End { Nothing, Kill, Removal };
    struct Case {
        const char* name;
        int zombies;
        End end;
    };
    const Case cases[] = {
        {"no zombie to kill", 0, End::Nothing},
        {"the last one killed", 2, End::Kill},
        {"the last one taken out of the fight", 1, End::Removal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.reset();
        MakeSession(GameMode::Mission);
        // The old pointer belonged to the session just dropped, so the service is fetched again;
        // the new one starts with an empty list and no death.
        combat = Service<CombatService>();
        ZombieRefs zombies;
        for (int i = 0; i < c.zombies; ++i) zombies.emplace_back(MakeZombie("Zombie"));
        RunFrames(1);
        combat->RegisterForCombat(zombies);
        int completions = 0;
        auto onComplete = combat->OnCombatComplete.Add([&completions] { ++completions; });

        auto outcome = Await(combat->AwaitCombatFinished());
        if (c.end != End::Nothing) {
            RunFrames(3);
            EXPECT_FALSE(outcome->has_value());
            // Spares the last zombie: of two, only index 0 dies here, and with one nobody does, so
            // the fight must still be open below.
            for (std::size_t i = 0; i + 1 < zombies.size(); ++i) zombies[i]->Logic()->Health()->ForceKill();
            RunFrames(2);
            EXPECT_FALSE(outcome->has_value());
            if (c.end == End::Kill) zombies.back()->Logic()->Health()->ForceKill();
            if (c.end == End::Removal) combat->RemoveZombieFromCombat(zombies.back().Get());
            RunFrames(1);
        }
        // In the case with no zombie, no frame has run since the await: the wait's condition held
        // at its first check.
        ASSERT_TRUE(outcome->has_value());
        EXPECT_EQ(**outcome, CombatResult::Success);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(CombatServiceTest, ThePlayersDeathFailsTheWaitingFightAndEveryLaterOne) {
    const ZombieRefs zombies = {MakeZombie("Zombie")};
    RunFrames(1);
    combat->RegisterForCombat(zombies);
    auto waiting = Await(combat->AwaitCombatFinished());
    RunFrames(2);
    ASSERT_FALSE(waiting->has_value());

    Service<PlayerHealthService>()->TakeDamage();
    RunFrames(1);
    ASSERT_TRUE(waiting->has_value());
    EXPECT_EQ(**waiting, CombatResult::Fail);
    // The zombie is still alive and listed, so only the kept death flag can end this wait, and it
    // does so with no frame run.
    auto later = Await(combat->AwaitCombatFinished());
    EXPECT_EQ(*later, CombatResult::Fail);
}

TEST_F(CombatServiceTest, AFightStillAwaitedWhenItsSessionGoesAwayEndsQuietly) {
    const ZombieRefs zombies = {MakeZombie("Zombie")};
    RunFrames(1);
    combat->RegisterForCombat(zombies);
    auto waiting = Await(combat->AwaitCombatFinished());
    session.reset();
    RunFrames(2);
    // The cancellation leaves the coroutine before a result is stored, so the slot stays empty,
    // and nothing is logged as an error.
    EXPECT_FALSE(waiting->has_value());
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace Grimhollow::Gameplay
