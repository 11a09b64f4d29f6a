/*
 * Steps a two-character offset cascade frame by frame, checking the drawn positions and that a
 * colour edit does not reach the drawn mesh.
 */
#include "foundation/tween/cascading_text_offset_animation.h"

#include <gtest/gtest.h>

#include "foundation/tween/text_animation_test_support.h"

namespace Grimhollow::Utils::Animation {
namespace {

using CascadingTextOffsetAnimationTest = Testing::TextAnimationFixture;

TEST_F(CascadingTextOffsetAnimationTest, MovesEachCharacterByTheEasedOffsetAndPushesPositionsOnly) {
    auto* text = MakeText("ab");
    CascadingTextOffsetAnimation offset(text, 0.125f, 0.25f, glm::vec3(8.0f, 0.0f, 0.0f),
                                        [](float t) { return t * t; });
    offset.Play();
    RunFrames(1);
    // After 0.125 s character 0 is half way, so its squared easing gives 0.5² = 0.25, or 2 units;
    // character 1 is just starting from x = 6.
    EXPECT_FLOAT_EQ(DrawnVertex(*text, 0).x, 0.0f + 8.0f * 0.25f);
    EXPECT_FLOAT_EQ(DrawnVertex(*text, 1).x, 6.0f);
    // Colours set on the live mesh are not handed over by this cascade.
    text->textInfo().meshInfo[Smeltry::Text::GlyphMesh]->colors32[0] = Smeltry::Color32(1, 2, 3, 4);
    RunFrames(1);
    EXPECT_FLOAT_EQ(DrawnVertex(*text, 0).x, 8.0f);
    EXPECT_FLOAT_EQ(DrawnVertex(*text, 1).x, 6.0f + 8.0f * 0.25f);
    // Still white, because the cascade asks for positions alone to be updated.
    EXPECT_EQ(DrawnColor(*text, 0), Smeltry::Color32(255, 255, 255, 255));
}

}  // namespace
}  // namespace Grimhollow::Utils::Animation
