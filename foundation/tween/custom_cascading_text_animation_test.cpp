/*
 * Runs short cascades frame by frame and records what the update function receives, to pin down
 * the progress values, the upload flags and the shuffled order.
 */
#include "foundation/tween/custom_cascading_text_animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/object/exceptions.h"
#include "foundation/tween/text_animation_test_support.h"

namespace Grimhollow::Utils::Animation {
namespace {

using CustomCascadingTextAnimationTest = Testing::TextAnimationFixture;

TEST_F(CustomCascadingTextAnimationTest, MissingUpdateFunctionIsRefused) {
    try {
        // The braces make an empty function object, which the constructor must reject.
        CustomCascadingTextAnimation cascade({}, MakeText("a"), 0.1f, 0.1f,
                                             Smeltry::VertexDataUpdateFlags::All);
        FAIL() << "no exception";
    } catch (const Smeltry::ArgumentNullException& e) {
        EXPECT_NE(std::string(e.what()).find("updateFunction"), std::string::npos);
    }
}

TEST_F(CustomCascadingTextAnimationTest, HandsEveryCharacterToTheFunctionAndPushesTheChosenKinds) {
    auto* text = MakeText("ab");
    std::vector<std::tuple<int, float, float>> seen;
    CustomCascadingTextAnimation cascade(
        [&seen](TextMeshAnimationCharacterData& character, float progress, float characterProgress) {
            seen.emplace_back(character.CharacterIndex, progress, characterProgress);
            character.SetAlpha(0.0f);
            character.TranslateVertices(glm::vec3(1.0f));
        },
        text, 0.125f, 0.125f, Smeltry::VertexDataUpdateFlags::Colors32);
    cascade.Play();
    RunFrames(1);
    // Two characters are updated once by Play and once by the frame, which makes four calls.
    ASSERT_EQ(seen.size(), 4u);
    // The cascade lasts 0.125 + 0.125 = 0.25 s, so one frame of 0.125 s is half of it. By then the
    // first character has finished and the second is just about to start.
    EXPECT_EQ(seen[2], std::make_tuple(0, 0.5f, 1.0f));
    EXPECT_EQ(seen[3], std::make_tuple(1, 0.5f, 0.0f));
    EXPECT_EQ(DrawnColor(*text, 1).a, 0);
    // The callback moved the vertices too, but only Colors32 was chosen, so the drawn position
    // stays where it was.
    EXPECT_FLOAT_EQ(DrawnVertex(*text, 0).x, 0.0f);
}

// Every character runs exactly once, in an order that differs from the text's.
TEST_F(CustomCascadingTextAnimationTest, ShufflePlayRunsEveryCharacterOnceInRandomOrder) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    std::vector<int> started;
    CustomCascadingTextAnimation cascade(
        [&started](TextMeshAnimationCharacterData& character, float, float characterProgress) {
            // Characters still waiting are also passed in, with progress 0, and finished ones come
            // again on later frames. The two conditions keep just the first moment each one moves.
            if (characterProgress > 0.0f &&
                std::find(started.begin(), started.end(), character.CharacterIndex) == started.end()) {
                started.push_back(character.CharacterIndex);
            }
        },
        MakeText(letters), 0.125f, 0.0625f, Smeltry::VertexDataUpdateFlags::Positions);
    cascade.ShufflePlay(Record("complete"));
    EXPECT_TRUE(RunUntil([this] { return !calls.empty(); }, 100));
    // Sorts a copy, because the original order is still needed for the comparison below.
    std::vector<int> sorted = started;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(letters.size());
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(started, expected);  // 1 in 26! that a shuffle leaves them in order
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
}

}  // namespace
}  // namespace Grimhollow::Utils::Animation
