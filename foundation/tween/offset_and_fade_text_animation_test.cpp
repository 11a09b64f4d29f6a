/*
 * Checks the cascade's position and alpha values character by character, and that a running
 * cascade does not allocate. The expected numbers follow from frames of 0.125 s and from each
 * character starting one interval after the one before it.
 */
#include "foundation/tween/offset_and_fade_text_animation.h"

#include <gtest/gtest.h>

#include "engine/testing/allocation_counter.h"
#include "foundation/tween/cascading_text_offset_animation.h"
#include "foundation/tween/text_animation_test_support.h"

namespace Grimhollow::Utils::Animation {
namespace {

using OffsetAndFadeTextAnimationTest = Testing::TextAnimationFixture;

// The fade sets only the alpha: a rich-text colour stays on its characters while they fade in.
TEST_F(OffsetAndFadeTextAnimationTest, MovesAndFadesEachCharacterKeepingItsColour) {
    auto* text = MakeText("a<color=#EECB31>b</color>");
    // The first character runs from 0 to 0.25 s and the second from 0.125 to 0.375 s, so they
    // overlap for one frame.
    OffsetAndFadeTextAnimation fade(text, 0.125f, 0.25f, glm::vec3(0.0f, 4.0f, 0.0f));
    fade.Play(Record("complete"));
    // Play draws the starting state itself: both alphas are 0 before any frame has run.
    EXPECT_EQ(DrawnColor(*text, 0), Smeltry::Color32(255, 255, 255, 0));
    EXPECT_EQ(DrawnColor(*text, 1), Smeltry::Color32(0xEE, 0xCB, 0x31, 0));

    // At 0.25 s the first character is at progress 1 and the second at (0.25 - 0.125) / 0.25 =
    // 0.5. The second's alpha is 0.5 × 255 = 127.5, stored as 127, and its shift is 4 × 0.5 = 2.
    RunFrames(2);
    EXPECT_EQ(DrawnColor(*text, 0, 3), Smeltry::Color32(255, 255, 255, 255));
    EXPECT_EQ(DrawnColor(*text, 1, 3), Smeltry::Color32(0xEE, 0xCB, 0x31, 127));
    EXPECT_FLOAT_EQ(DrawnVertex(*text, 0).y, -2.0f + 4.0f);
    EXPECT_FLOAT_EQ(DrawnVertex(*text, 1, 2).y, 8.0f + 2.0f);

    // The third frame reaches 0.375 s, where the last character finishes and completion is
    // reported.
    RunFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
    EXPECT_FLOAT_EQ(DrawnVertex(*text, 1).y, -2.0f);
    EXPECT_EQ(DrawnColor(*text, 1), Smeltry::Color32(0xEE, 0xCB, 0x31, 255));
}

// Once running, a frame of a cascade allocates nothing.
TEST_F(OffsetAndFadeTextAnimationTest, TicksWithoutAllocating) {
    auto* text = MakeText("<b>Mission</b> <color=#D9551B>complete</color> <size=20>in 12:34</size>");
    // The long duration keeps both tweens running through all twelve frames, about 1.5 s.
    OffsetAndFadeTextAnimation fade(text, 0.01f, 100.0f, glm::vec3(0.0f, 1.0f, 0.0f),
                                    VORN::Tween::Easings::Ease::Sine::Out,
                                    VORN::Tween::Easings::Ease::Quad::In);
    CascadingTextOffsetAnimation offset(MakeText("Headshot!"), 0.5f, 100.0f, glm::vec3(1.0f));
    fade.Play();
    offset.Play();
    // These frames stay outside the counter, so allocations made while starting up are not
    // counted.
    RunFrames(2);
    Smeltry::Testing::AllocationCounter counter;
    RunFrames(10);
    EXPECT_EQ(counter.Allocations(), 0u);
    // This and the vertex check show that the counted frames did animate something, so zero
    // allocations is a meaningful result.
    EXPECT_TRUE(fade.IsPlaying());
    EXPECT_GT(DrawnVertex(*text, 0).y, -2.0f);
}

}  // namespace
}  // namespace Grimhollow::Utils::Animation
