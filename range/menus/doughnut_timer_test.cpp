/*
 * Checks the ring's smoothing step and its fades on a timer built from real sprites and a mask.
 * SetUp gives each test its own timer that has already been through Awake and Start.
 */
#include "range/menus/doughnut_timer.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/register_types.h"
#include "range/register_types.h"

namespace Grimhollow::ShootingRange {
namespace {

class DoughnutTimerTest : public Smeltry::Testing::EngineFixture {
  protected:
    // The object is inactive while its parts are assigned, because Awake builds the fades from the
    // sprites it finds. The single frame lets Start set both alphas to 0.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterShootingRangeTypes();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Ring");
        object->SetActive(false);
        timer = object->AddComponent<DoughnutTimer>();
        timer->timerBase = object->AddComponent<Smeltry::SpriteRenderer>();
        timer->timerFill =
            Smeltry::Trellin::Create("Fill", object->GetTransform())->AddComponent<Smeltry::SpriteRenderer>();
        timer->mask =
            Smeltry::Trellin::Create("Mask", object->GetTransform())->AddComponent<Smeltry::SpriteMask>();
        object->SetActive(true);
        RunFrames(1);
    }
    DoughnutTimer* timer = nullptr;
};

TEST_F(DoughnutTimerTest, EachUpdateMovesTheCutOffThreeQuartersOfTheWay) {
    struct Case {
        float from, progress, to;
    };
    for (const Case& c : {Case{0.0f, 1.0f, 0.75f}, Case{0.75f, 1.0f, 0.9375f}, Case{0.0005f, 0.0f, 0.0f},
                          Case{0.5f, 2.0f, 0.875f}, Case{0.5f, -1.0f, 0.125f}}) {
        timer->mask->SetAlphaCutoff(c.from);
        timer->UpdateProgress(c.progress);
        EXPECT_FLOAT_EQ(timer->mask->alphaCutoff(), c.to) << c.from << " to " << c.progress;
    }
}

TEST_F(DoughnutTimerTest, TheRingStartsUnseenAndFadesInAndOut) {
    EXPECT_EQ(timer->timerBase->color().a, 0.0f);
    EXPECT_EQ(timer->timerFill->color().a, 0.0f);
    timer->Show();
    // The frames run here must span the half-second fade.
    RunFrames(60);
    EXPECT_FLOAT_EQ(timer->timerBase->color().a, 1.0f);
    timer->Hide();
    RunFrames(60);
    EXPECT_FLOAT_EQ(timer->timerFill->color().a, 0.0f);
}

}  // namespace
}  // namespace Grimhollow::ShootingRange
