/*
 * Checks the tracer through real shots: where its two ends lie, how it fades after a miss, that
 * hard mode hides it, and what waking it costs in allocations. TracerGun adds a line and a
 * visualiser to the magazine template before the gun is made, so the gun's rounds have them too.
 * It only fills the container; the tests do the injecting, and the moment they choose matters.
 */
#include "combat/weapons/bullet_visualiser.h"

#include <gtest/gtest.h>

#include <memory>

#include "combat/guns/gun_test_support.h"
#include "core/config/perk_type.h"
#include "engine/object/time.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/object_queries.h"
#include "engine/testing/allocation_counter.h"
#include "foundation/di/dependency_container.h"
#include "mission/player/player_rig_test_support.h"
#include "mission/session/loadout_service.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

class BulletVisualiserTest : public Testing::GunFixture {
  protected:
    // A gun whose rounds draw tracers; with `perk` injected into every visualiser it makes.
    Testing::TestGun* TracerGun(Config::PerkType perk = Config::PerkType::None) {
        Smeltry::Trellin* magazine = MagazineTemplate(5);
        // The template may be inactive, so the search is asked to include inactive objects.
        Bullet* bullet = magazine->GetComponentInChildren<Bullet>(true);
        auto* line = bullet->GetTrellin()->AddComponent<Smeltry::LineRenderer>();
        auto* visual = bullet->GetTrellin()->AddComponent<BulletVisualiser>();
        visual->lineRenderer = line;
        bullet->bulletVisualiser = visual;
        Testing::TestGun* gun = MakeGun(GunConfig(3, magazine, 2));
        gun->GetTransform()->SetPosition({0.0f, 50.0f, 0.0f});
        Smeltry::TypeRegistry::Instance().Register<LoadoutService>();
        container = std::make_unique<Sockwell::DependencyContainer>();
        loadout = std::make_unique<Gameplay::Testing::TestLoadout>(3, 0, perk);
        // The service borrows the loadout, which therefore has to outlive it. TearDown resets the
        // service, and the loadout goes later with the fixture.
        service = std::make_unique<LoadoutService>(LoadoutService::Borrow(*loadout));
        container->Add(service.get());
        return gun;
    }
    void TearDown() override {
        if (container != nullptr) container->Destroy();
        container.reset();
        service.reset();
        GunFixture::TearDown();
    }
    // The visualiser of the bullet in flight.
    static BulletVisualiser* Visual() {
        for (BulletVisualiser* visual : Smeltry::FindObjectsOfType<BulletVisualiser>(true)) {
            // Each visualiser is expected to have a Bullet beside it. With no bullet in flight the
            // result is null, which the tests assert against before going on.
            if (visual->GetTrellin()->GetComponent<Bullet>()->IsFlying()) return visual;
        }
        return nullptr;
    }

    std::unique_ptr<Sockwell::DependencyContainer> container;
    std::unique_ptr<Gameplay::Testing::TestLoadout> loadout;
    std::unique_ptr<LoadoutService> service;
};

TEST_F(BulletVisualiserTest, TheTracerRunsFromTheMuzzleToTheBulletAndFadesOutAfterAMiss) {
    Testing::TestGun* gun = TracerGun();
    Press(gun);
    BulletVisualiser* visual = Visual();
    ASSERT_NE(visual, nullptr);
    container->InjectTo(visual);
    Smeltry::LineRenderer* line = visual->lineRenderer.Get();
    EXPECT_TRUE(line->Enabled());
    // Taken before any frame runs, so point 1 still marks the place the shot started from.
    const glm::vec3 muzzle = line->GetPosition(1);
    RunFrames(3);
    const Bullet* bullet = visual->GetTrellin()->GetComponent<Bullet>();
    EXPECT_EQ(line->GetPosition(1), muzzle) << "the tail stays where the bullet started";
    EXPECT_EQ(line->GetPosition(0), bullet->GetTransform()->Position()) << "the head follows the bullet";
    EXPECT_FLOAT_EQ(line->startColor().a, 1.0f);

    ASSERT_TRUE(RunUntil([&] { return !bullet->IsFlying(); }, 200)) << "out of range: a miss";
    RunFrames(2);
    EXPECT_TRUE(line->Enabled()) << "fading";
    EXPECT_LT(line->widthMultiplier(), 1.0f);
    const float stoppedAt = Smeltry::Time::unscaledTime();
    ASSERT_TRUE(RunUntil([&] { return !line->Enabled(); }, 60));
    // The clock started two frames after the stop, so two frame times are added back. With frames
    // of 0.02 s, a measured 0.16 s plus 0.04 s gives the full 0.2 s of a miss. The hit fade of
    // 0.05 s would fall short.
    EXPECT_GE(Smeltry::Time::unscaledTime() - stoppedAt + 2.0f * TimeService::PlayerDeltaTime(),
              0.2f - 1e-3f);
}

TEST_F(BulletVisualiserTest, HardModeFliesWithoutATracer) {
    Testing::TestGun* gun = TracerGun(Config::PerkType::HardMode);
    // Injection comes before the shot because the tracer is switched on or off at launch, from the
    // flag set here.
    for (BulletVisualiser* visual : Smeltry::FindObjectsOfType<BulletVisualiser>(true))
        container->InjectTo(visual);
    Press(gun);
    BulletVisualiser* visual = Visual();
    ASSERT_NE(visual, nullptr);
    EXPECT_TRUE(visual->IsHardMode());
    EXPECT_FALSE(visual->lineRenderer->Enabled());
    RunFrames(5);
    EXPECT_FALSE(visual->lineRenderer->Enabled());
}

// A round's visualiser first wakes when the round is first chambered, in play, long after its
// magazine was made at the load: it wakes for no more than its line does.
TEST_F(BulletVisualiserTest, WakingInPlayAllocatesNothing) {
    // Waking asks for this shared driver, so it is fetched first to keep its creation out of the
    // count.
    TimeService::PlayerTimeScaleAnimationDriver::Instance();
    const auto wakeRound = [](bool visualised) {
        auto* round = Smeltry::Trellin::Create("Round");
        // Inactive before its parts are added, the round holds back their Awake until
        // SetActive(true), which is the only step the counter sees.
        round->SetActive(false);
        auto* line = round->AddComponent<Smeltry::LineRenderer>();
        if (visualised) round->AddComponent<BulletVisualiser>()->lineRenderer = line;
        const Smeltry::Testing::AllocationCounter counter;
        round->SetActive(true);
        return counter.Allocations();
    };
    // The first wake grows the engine's list of parts waiting for their Start; a frame runs them.
    wakeRound(true);
    RunFrames(1);
    const std::size_t visualised = wakeRound(true);
    RunFrames(1);
    // The baseline is a round with just a line, so equal counts mean that the visualiser adds no
    // allocation of its own.
    EXPECT_EQ(visualised, wakeRound(false));
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
