/*
 * Feeds chosen bullet ids to HandleHeadHit without firing a gun, and checks which pairs of hits
 * count as a double tap and when an attempt lapses. With frames of 0.125 s against a window of 0.9
 * s, seven frames leave an attempt open and the eighth closes it.
 */
#include "range/double_tap_dummy.h"

#include <gtest/gtest.h>

#include "engine/physics/raycast_hit.h"
#include "engine/scene/trellin.h"
#include "range/course_test_support.h"

namespace Grimhollow::ShootingRange {
namespace {

// Frames of 1/8 s; no cool-shot service, so the window is the default 0.9 s.
class DoubleTapDummyTest : public Testing::CourseFixture {
  protected:
    void SetUp() override {
        CourseFixture::SetUp();
        dummy = Smeltry::Trellin::Create("Dummy")->AddComponent<DoubleTapDummy>();
        succeeded = dummy->OnDoubleTapSucceeded.Add([this] { ++successes; });
    }
    void HeadHit(std::uint32_t bulletId) {
        Smeltry::RaycastHit hit;
        hit.normal = {0.0f, 0.0f, -1.0f};
        dummy->HandleHeadHit(bulletId, hit);
    }

    DoubleTapDummy* dummy = nullptr;
    int successes = 0;
    Smeltry::Subscription succeeded;
};

TEST_F(DoubleTapDummyTest, TheNextBulletOnTheHeadInsideTheWindowIsADoubleTap) {
    struct Case {
        const char* name;
        std::uint32_t first;
        int framesBetween;
        std::uint32_t second;
        int successes;
    };
    // A second hit that does not complete the pair opens an attempt of its own, which is why each
    // round first lets the last one run out.
    for (const Case& c : {Case{"41 then 42 half a second later", 41, 4, 42, 1},
                          Case{"41 then 42 a second later", 41, 8, 42, 0}, Case{"41 then 43", 41, 1, 43, 0},
                          Case{"41 twice", 41, 1, 41, 0}}) {
        successes = 0;
        RunFrames(10);  // any earlier attempt has run out
        HeadHit(c.first);
        EXPECT_EQ(dummy->DoubleTapBulletId(), c.first + 1) << c.name;
        RunFrames(c.framesBetween);
        HeadHit(c.second);
        EXPECT_EQ(successes, c.successes) << c.name;
    }
}

TEST_F(DoubleTapDummyTest, AnAttemptAfterTheWindowStartsOverAndADisabledDummyOnlyTakesTheHit) {
    EXPECT_TRUE(dummy->IsDoubleTapEnabled()) << "on from the start";
    HeadHit(41);
    RunFrames(8);
    EXPECT_EQ(dummy->DoubleTapBulletId(), 0u) << "the window closed after 0.9 s";
    // No frame passes between these two hits: the pair needs no minimum gap.
    HeadHit(50);
    HeadHit(51);
    EXPECT_EQ(successes, 1);

    dummy->SetIsDoubleTapEnabled(false);
    // The success above leaves id 51 in place until the next Update. These frames clear it, so the
    // 0 checked at the end shows that hits on a disabled dummy open no attempt.
    RunFrames(10);
    HeadHit(60);
    HeadHit(61);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(dummy->DoubleTapBulletId(), 0u);
}

}  // namespace
}  // namespace Grimhollow::ShootingRange
