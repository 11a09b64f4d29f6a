#include "scoring/stats/accuracy_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/weapons/ammo.h"
#include "engine/object/object.h"
#include "engine/testing/allocation_counter.h"
#include "scoring/tasks/mission_task_test_support.h"

namespace Grimhollow::Gameplay::Services {
namespace {

// The pistol fires one pooled round again and again, as a magazine's rounds come back.
class AccuracyServiceTest : public MissionTasks::Testing::MissionTaskFixture {
  protected:
    void SetUp() override {
        MissionTaskFixture::SetUp();
        pistol = MakeGun(1);
        guns->Hand(pistol);
        StartTasks();
        reports = accuracy->OnHit.Add([this](bool hit) { heard.push_back(hit ? "hit" : "miss"); });
    }
    void TearDown() override {
        reports.Unsubscribe();
        MissionTaskFixture::TearDown();
    }

    Weapons::Ammo* Fire() {
        lastRound = nullptr;
        EXPECT_TRUE(pistol->Shoot());
        return lastRound.Get();
    }
    static void Stop(Weapons::Ammo* round, bool hit) { round->OnStopFlying.Invoke(round, hit); }

    Weapons::Testing::RoundGun* pistol = nullptr;
    std::vector<std::string> heard;
    Smeltry::Subscription reports;
};

// 'f' fires the round, 'h' and 'm' end its flight on a hit or a miss.
TEST_F(AccuracyServiceTest, EachShotIsReportedByTheFirstStopAfterIt) {
    struct Case {
        std::string steps;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"fhfmfh", {"hit", "miss", "hit"}},
        {"fhm", {"hit"}},           // a second stop of the same flight is not a shot
        {"hm", {}},                 // a stop before any shot
        {"ffm", {"miss", "miss"}},  // fired again before it stopped: both at its stop
        {"fhffhm", {"hit", "hit", "hit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        heard.clear();
        Weapons::Ammo* round = Fire();
        ASSERT_NE(round, nullptr);
        Stop(round, false);  // the first shot of each case, out of the way
        heard.clear();
        for (const char step : c.steps) {
            if (step == 'f') {
                EXPECT_EQ(Fire(), round) << "the gun's one round";
            } else {
                Stop(round, step == 'h');
            }
        }
        EXPECT_EQ(heard, c.expected);
    }
}

TEST_F(AccuracyServiceTest, NothingIsReportedOnceTheSessionIsOver) {
    Weapons::Ammo* round = Fire();
    ASSERT_NE(round, nullptr);
    container->Destroy();
    Stop(round, true);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(round->OnStopFlying.ListenerCount(), 0u) << "the round no longer holds the service";
}

// A round made at a gone round's address is a new round to listen to.
TEST_F(AccuracyServiceTest, ARoundThatReplacesADestroyedOneIsHeard) {
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        heard.clear();
        Weapons::Ammo* round = Fire();
        ASSERT_NE(round, nullptr);
        Stop(round, i % 2 == 0);
        EXPECT_EQ(heard, (std::vector<std::string>{i % 2 == 0 ? "hit" : "miss"}));
        Smeltry::Object::DestroyImmediate(round->GetTrellin());
    }
}

// Each gun's rounds are first fired in the middle of a fight: the service watches a new round in
// the room it made as its session began, so seeing one allocates nothing, and a gone round's
// place goes to the next.
TEST_F(AccuracyServiceTest, ARoundsFirstShotAllocatesNothing) {
    Stop(Fire(), true);
    std::vector<Weapons::Ammo*> rounds;
    for (int i = 0; i < 8; ++i)
        rounds.push_back(Smeltry::Trellin::Create("Round")->AddComponent<Weapons::Testing::TestRound>());
    heard.clear();
    {
        Smeltry::Testing::AllocationCounter counter;
        for (Weapons::Ammo* round : rounds) guns->OnAnyGunFired.Invoke(round);
        EXPECT_EQ(counter.Allocations(), 0u);
    }
    for (Weapons::Ammo* round : rounds) Stop(round, false);
    EXPECT_EQ(heard, std::vector<std::string>(rounds.size(), "miss"));
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Services
