/*
 * Checks the blackout quad frame by frame, with the fixture's frames of 1/8 s, so that tween times
 * turn into exact frame counts. Each test drives the public calls and reads the result from the
 * renderer's material and enabled flag, which is what the player would see. Tasks are started
 * through Run, and they complete one frame after their tween reaches its end.
 */
#include "core/cameras/camera_blackout.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/cameras/camera_test_support.h"
#include "engine/render/material.h"

namespace Grimhollow::Core::Cameras {
namespace {

class CameraBlackoutTest : public Testing::CameraFixture {
  protected:
    void SetUp() override {
        CameraFixture::SetUp();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Blackout");
        // The object stays inactive while it is put together, because Awake needs the renderer and
        // its material in place. SetActive(true) at the end lets it run.
        object->SetActive(false);
        renderer = object->AddComponent<Smeltry::Renderer>();
        auto quad = std::make_shared<Smeltry::Material>("Blackout");
        // A value other than 0 shows that the starting term is read from the material and is not
        // just the field's default.
        quad->SetFloat("_Opacity", 0.25f);
        renderer->SetSharedMaterial(quad);
        blackout = object->AddComponent<CameraBlackout>();
        blackout->SetMeshRenderer(renderer);
        object->SetActive(true);
    }

    // After Awake this reads the renderer's own instance, the one the blackout writes to.
    float Opacity() const { return renderer->material().GetFloat("_Opacity"); }
    Smeltry::Color Tint() const { return renderer->material().GetColor("_Color"); }

    Smeltry::Renderer* renderer = nullptr;
    CameraBlackout* blackout = nullptr;
};

TEST_F(CameraBlackoutTest, StartsHiddenWithTheMaterialsOpacityAsItsOwnTerm) {
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_FLOAT_EQ(blackout->OtherOpacity(), 0.25f);
    EXPECT_TRUE(renderer->HasMaterialInstance()) << "the quad draws with a material of its own";
}

TEST_F(CameraBlackoutTest, OpacityIsTheClampedSumOfBothTermsAndHidesTheQuadAtZero) {
    struct Case {
        float guard;
        float other;
        float expected;
    };
    // The sums are 1.3, 0, 0.5 and -0.3, so both ends of the clamp are met as well as a value
    // between them.
    for (const Case c :
         {Case{0.6f, 0.7f, 1.0f}, Case{0.0f, 0.0f, 0.0f}, Case{0.2f, 0.3f, 0.5f}, Case{-0.5f, 0.2f, 0.0f}}) {
        blackout->SetGuardBlackoutOpacity(c.guard);
        blackout->SetOtherOpacity(c.other);
        EXPECT_FLOAT_EQ(Opacity(), c.expected) << c.guard << " + " << c.other;
        EXPECT_EQ(renderer->Enabled(), c.expected > 0.0f) << c.guard << " + " << c.other;
    }
}

// Real time, so a fade works while the game is paused; the wait ends at the poll after it.
TEST_F(CameraBlackoutTest, AFadeRunsOnRealTimeAndCompletesAfterIt) {
    // Clears the 0.25 from the material, so that the fade runs from 0 and its half-way value is
    // 0.5.
    blackout->SetOtherOpacity(0.0f);
    // A time scale of 0 stands for the paused game; a tween on scaled time would not move at all.
    SetTimeScale(0.0f);
    auto fade = Run(blackout->FadeOpacity(1.0f, 0.5f));
    EXPECT_TRUE(blackout->IsFading()) << "the fade starts with the call";
    // Two frames are 0.25 s, half of the fade.
    RunFrames(2);
    EXPECT_NEAR(Opacity(), 0.5f, 1e-5f) << "sine in-out is half way at half time";
    EXPECT_TRUE(renderer->Enabled());
    RunFrames(2);
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    // The opacity is already there, but the waiting task notices it only on its next poll.
    RunFrames(1);
    EXPECT_TRUE(fade.IsCompleted());
}

TEST_F(CameraBlackoutTest, AFadeAskedForDuringAFadeIsDroppedAndCompletesAtOnce) {
    blackout->SetOtherOpacity(1.0f);
    // The fade takes 1.5 s, or 12 frames, which the runs of 4 and 8 frames below add up to.
    auto first = Run(blackout->FadeOpacity(0.0f, 1.5f));
    RunFrames(4);
    // Had this fade been taken up, it would have ended at 1 after 4 frames instead of letting the
    // first one reach 0.
    auto second = Run(blackout->FadeOpacity(1.0f, 0.5f));
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_FALSE(first.IsCompleted());
    RunFrames(8);
    EXPECT_FLOAT_EQ(Opacity(), 0.0f) << "the first fade went on to its end";
    EXPECT_FALSE(renderer->Enabled());
    RunFrames(1);
    EXPECT_TRUE(first.IsCompleted());
}

TEST_F(CameraBlackoutTest, AnInstantFadeSetsTheOpacityAndStopsTheBlinks) {
    blackout->SetOtherOpacity(0.0f);
    blackout->PlayStunBlinks();
    // One frame gets the blink going, so that there is something for the instant fade to stop.
    RunFrames(1);
    ASSERT_TRUE(blackout->IsBlinking());
    auto fade = Run(blackout->FadeOpacity(0.3f, 0.0f));
    EXPECT_TRUE(fade.IsCompleted());
    EXPECT_FALSE(blackout->IsBlinking());
    EXPECT_FLOAT_EQ(Opacity(), 0.3f);
    // These 24 frames are 3 s, longer than the whole blink sequence, so a blink still alive would
    // have changed the 0.3 by now.
    RunFrames(24);
    EXPECT_FLOAT_EQ(Opacity(), 0.3f);
}

// Blink to black from wherever the quad is, flutter, then clear through a faint red.
TEST_F(CameraBlackoutTest, StunBlinksStartFromTheCurrentOpacityAndEndClear) {
    // The start of 0.4 tells a blink that closes from the current opacity from one that jumps to 0
    // first.
    blackout->SetOtherOpacity(0.4f);
    blackout->PlayStunBlinks();
    EXPECT_FLOAT_EQ(Opacity(), 0.4f);
    RunFrames(2);  // 0.25 s: the blink is shut, in the 0.3 s wait
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    RunFrames(3);  // 0.625 s: 0.245 s into the flutter, past its dip to 0.7
    EXPECT_GT(Opacity(), 0.7f);
    EXPECT_LT(Opacity(), 0.8f);
    RunFrames(6);  // 1.375 s: clearing, tinted towards red
    EXPECT_GT(Tint().r, 0.0f);
    // The tint peaks at 0.15 of the way to a red of 0.4, which is 0.06; the small extra allows for
    // rounding.
    EXPECT_LT(Tint().r, 0.4f * 0.15f + 1e-5f);
    // 2.24 s in all; each step starts on the frame after the one before it ends.
    EXPECT_TRUE(RunUntil([this] { return !blackout->IsBlinking(); }, 16));
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_EQ(Tint(), Smeltry::Color::black());

    // The fade is started first and still has its full second to run when the blink is asked for.
    auto fade = Run(blackout->FadeOpacity(0.5f, 1.0f));
    blackout->PlayStunBlinks();
    EXPECT_FALSE(blackout->IsBlinking()) << "a fade has the quad to itself";
}

TEST_F(CameraBlackoutTest, RedTintsGoThereAndBackOrFadeToBlack) {
    blackout->PlayRedInOut(1.0f);
    // Four frames are 0.5 s, the turning point of the one-second flash.
    RunFrames(4);
    EXPECT_EQ(Tint(), CameraBlackout::redColor) << "at its peak half way";
    RunFrames(4);
    EXPECT_EQ(Tint(), Smeltry::Color::black());

    blackout->SetColorRed();
    EXPECT_EQ(Tint(), CameraBlackout::redColor);
    auto toBlack = Run(blackout->PlayRedToBlack(0.5f));
    // The 0.5 s tween is done after four frames, and the task follows on the fifth.
    RunFrames(4);
    EXPECT_EQ(Tint(), Smeltry::Color::black());
    RunFrames(1);
    EXPECT_TRUE(toBlack.IsCompleted());
    // Red is set first because the tint is already black here, and the check would otherwise pass
    // without SetColorBlack.
    blackout->SetColorRed();
    blackout->SetColorBlack();
    EXPECT_EQ(Tint(), Smeltry::Color::black());
}

}  // namespace
}  // namespace Grimhollow::Core::Cameras
