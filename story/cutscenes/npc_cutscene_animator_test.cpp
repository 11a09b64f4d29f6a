/*
 * Checks the timing of a beat by playing it on a new character and comparing the frame of its
 * sound post and the frame of its completion with the frame it started on. Drive wraps the beat's
 * task to note when it finishes, while the test itself advances the frames.
 */
#include "story/cutscenes/npc_cutscene_animator.h"

#include <gtest/gtest.h>

#include "engine/object/time.h"
#include "engine/scene/transform.h"
#include "story/dialogue/dialogue_test_support.h"

namespace Grimhollow::Cutscene {
namespace {

// Taking the task by value keeps it alive in this coroutine's frame while it is awaited.
Smeltry::Task<> Drive(Smeltry::Task<> run, int* finishedAt) {
    co_await std::move(run);
    *finishedAt = Smeltry::Time::frameCount();
}

// A character with the test bank's 1 s line A as its beat's sound; frames are 1/8 s.
class NpcCutsceneAnimatorTest : public Dialogue::Testing::DialogueFixture {};

TEST_F(NpcCutsceneAnimatorTest, ABeatHoldsForTheLongerOfItsTimeAndItsSoundDelayAndWalksWithoutWaiting) {
    struct Case {
        float audioDelay;
        float totalDuration;
        int postFrame;
        int doneFrame;
    };
    // At eight frames a second, a 2 s delay outlasts the 1 s total, so both fall on frame 16; 0.5
    // s and 3 s give frames 4 and 24.
    const Case cases[] = {{2.0f, 1.0f, 16, 16}, {0.5f, 3.0f, 4, 24}};
    for (const Case& c : cases) {
        auto* character = Smeltry::Trellin::Create("Character")->AddComponent<NpcCutsceneAnimator>();
        Smeltry::Transform* door = Smeltry::Trellin::Create("Door")->GetTransform();
        door->SetPosition({4.0f, 0.0f, 0.0f});
        NpcAnimation beat;
        beat.state = NpcAnimationState::Walking;
        beat.movementDestination = door;
        beat.movementDuration = 1.0f;
        beat.audioDelay = c.audioDelay;
        beat.totalDuration = c.totalDuration;
        beat.akEvent = Dialogue::Testing::kLineA;
        Smeltry::AudioEngine::ClearRecord();
        const int start = Smeltry::Time::frameCount();
        int doneAt = -1;
        Drive(character->PlayAnimation(beat), &doneAt).Forget(flows);
        // Four seconds, enough for the longer beat of 3 s to finish.
        RunFrames(8 * 4);
        ASSERT_EQ(Posts().size(), 1u);
        EXPECT_NEAR(Posts()[0].first - start, c.postFrame, 1) << c.audioDelay;
        EXPECT_NEAR(doneAt - start, c.doneFrame, 1) << c.audioDelay;
        EXPECT_NEAR(character->GetTransform()->Position().x, 4.0f, 1e-4f) << "walked there meanwhile";
    }
}

}  // namespace
}  // namespace Grimhollow::Cutscene
