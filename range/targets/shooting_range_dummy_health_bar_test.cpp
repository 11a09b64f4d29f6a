/*
 * Hits a dummy of 100 health and checks what its bar shows some frames later. The fixture's step
 * of 0.125 s makes eight frames a second, which outlasts both the 0.4 s chase and the 0.45 s hide.
 * The cases cover the colour and width for each kind of hit, the timeout restarting, a hit during
 * the hide and an overkill.
 */
#include "range/targets/shooting_range_dummy_health_bar.h"

#include <gtest/gtest.h>

#include "combat/damage/damage_info.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/trellin.h"
#include "range/course_test_support.h"
#include "range/targets/shooting_range_dummy_health.h"

namespace Grimhollow::ShootingRange {
namespace {

// A dummy of 100 health with its bar, the frame 0.05 high, in frames of 0.125 s.
class ShootingRangeDummyHealthBarTest : public Testing::CourseFixture {
  protected:
    void SetUp() override {
        CourseFixture::SetUp();
        health = Smeltry::Trellin::Create("Dummy")->AddComponent<ShootingRangeDummyHealth>();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("HealthBar");
        // Kept inactive while it is put together, because Awake reads the health and frame
        // references and must find them set.
        object->SetActive(false);
        Smeltry::Trellin* frame = Smeltry::Trellin::Create("Frame", object->GetTransform());
        bar = object->AddComponent<ShootingRangeDummyHealthBar>();
        bar->health = health;
        bar->barFrame = frame->AddComponent<Smeltry::SpriteRenderer>();
        // The height of 0.05 is what the bar copies to its fill and chase.
        bar->barFrame->SetSize({0.62f, 0.05f});
        bar->barFill =
            Smeltry::Trellin::Create("Fill", frame->GetTransform())->AddComponent<Smeltry::SpriteRenderer>();
        bar->barChase =
            Smeltry::Trellin::Create("Chase", frame->GetTransform())->AddComponent<Smeltry::SpriteRenderer>();
        bar->minorDamageColor = Smeltry::Color::blue();
        bar->normalDamageColor = Smeltry::Color::white();
        bar->criticalDamageColor = Smeltry::Color::red();
        object->SetActive(true);
    }

    ShootingRangeDummyHealth* health = nullptr;
    ShootingRangeDummyHealthBar* bar = nullptr;
};

TEST_F(ShootingRangeDummyHealthBarTest, AHitShowsTheBarWithItsFillAtOnceAndTheChaseInTheHitsColour) {
    struct Case {
        const char* name;
        float raw;
        float dealt;
        bool critical;
        Smeltry::Color chase;
    };
    // The raw and dealt amounts differ by the multiplier: dealing 15 of 30 counts as minor and
    // turns the chase blue, while 60 of 30 stays normal.
    for (const Case& c : {Case{"a piece of multiplier 2", 30.0f, 60.0f, false, Smeltry::Color::white()},
                          Case{"a piece of multiplier 0.5", 30.0f, 15.0f, false, Smeltry::Color::blue()},
                          Case{"a critical piece", 40.0f, 40.0f, true, Smeltry::Color::red()}}) {
        // Each case starts from full health, otherwise the second would begin at the 40 left by
        // the first.
        health->Init();
        ASSERT_FALSE(bar->IsFrameVisible()) << c.name << ": the bar starts hidden";
        health->TakeDamage(Gameplay::Damage::DamageInfo(c.raw, c.dealt, c.critical));
        RunFrames(2);
        EXPECT_TRUE(bar->IsFrameVisible()) << c.name;
        // A hit of 60 leaves 0.4, which the default range turns into a width of 0.255.
        const float fraction = (100.0f - c.dealt) / 100.0f;
        EXPECT_FLOAT_EQ(bar->barFill->size().x, bar->fillRange.Lerp(fraction)) << c.name;
        EXPECT_FLOAT_EQ(bar->barFill->size().y, 0.05f) << c.name;
        EXPECT_EQ(bar->barChase->color(), c.chase) << c.name;
        RunFrames(8);
        EXPECT_NEAR(bar->barChase->size().x, bar->fillRange.Lerp(fraction), 1e-4f)
            << c.name << ": the chase bar has slid down behind the fill";
        // 3.75 s more, well past the 2.25 s timeout and the 0.45 s hide, so the next case finds
        // the bar hidden.
        RunFrames(30);
        ASSERT_FALSE(bar->IsFrameVisible()) << c.name << ": hidden again with no more hits";
    }
}

TEST_F(ShootingRangeDummyHealthBarTest, TheBarHidesAWhileAfterTheLastHitAndAHitDuringTheHideShowsItAgain) {
    health->TakeDamage(Gameplay::Damage::DamageInfo(10.0f, 10.0f, false));
    RunFrames(16);  // 2 s
    health->TakeDamage(Gameplay::Damage::DamageInfo(10.0f, 10.0f, false));
    // 4 s after the first hit but 2 s after the second, so the bar is up only if the second
    // restarted the timeout.
    RunFrames(16);
    EXPECT_TRUE(bar->IsFrameVisible()) << "each hit gives the bar its 2.25 s again";
    RunFrames(3);  // 2.375 s after the last hit: the hide has begun
    ASSERT_TRUE(bar->IsFrameVisible()) << "the frame shrinks before it goes";
    health->TakeDamage(Gameplay::Damage::DamageInfo(10.0f, 10.0f, false));
    // One second is longer than the whole hide, so a hide that had not been aborted would have
    // switched the frame off by now.
    RunFrames(8);
    EXPECT_TRUE(bar->IsFrameVisible()) << "a hit during the hide shows the bar again";
    RunFrames(22);
    EXPECT_FALSE(bar->IsFrameVisible());
}

TEST_F(ShootingRangeDummyHealthBarTest, TheKillingHitEmptiesBothBarsAndTheBarShowsThenHides) {
    // Leaves the pool at -50 and raises both events, so the widths below show that the kill's zero
    // is the one that stays.
    health->TakeDamage(Gameplay::Damage::DamageInfo(150.0f, 150.0f, false));
    RunFrames(1);
    EXPECT_TRUE(bar->IsFrameVisible());
    RunFrames(8);
    EXPECT_FLOAT_EQ(bar->barFill->size().x, bar->fillRange.Lerp(0.0f));
    EXPECT_NEAR(bar->barChase->size().x, bar->fillRange.Lerp(0.0f), 1e-4f);
    // Over 4 s since the hit in all, enough for the bar to go even by the ordinary timeout.
    RunFrames(24);
    EXPECT_FALSE(bar->IsFrameVisible());
}

}  // namespace
}  // namespace Grimhollow::ShootingRange
