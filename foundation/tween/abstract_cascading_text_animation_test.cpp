/*
 * Drives a small cascade subclass over text components and checks its timing, its completion and
 * abort callbacks, and how it meets a text that is edited or destroyed during a play. The probe
 * records what UpdateCharacter is told, while the fixture supplies texts, frames, a log and the
 * list that Record's callbacks add to. The expected numbers rest on frames of 0.125 s, so the
 * intervals and durations are multiples of that. Tests with several cases clear the shared call
 * list in each round, since one fixture serves them all.
 */
#include "foundation/tween/abstract_cascading_text_animation.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/object/object.h"
#include "foundation/tween/text_animation_test_support.h"

namespace Grimhollow::Utils::Animation {
namespace {

// Remembers the last progress each character was shown at, and moves it up by that much.
class ProbeCascade final : public AbstractCascadingTextAnimation {
  public:
    // Positions makes BuildCharacterData copy each mesh, so the originals stay apart from the
    // vertices the probe moves. No easing is passed, and the expected values are linear in time.
    ProbeCascade(Smeltry::Text* text, float interval, float duration)
        : AbstractCascadingTextAnimation(text, interval, duration, Smeltry::VertexDataUpdateFlags::Positions,
                                         {}) {}

    std::map<int, float> characterProgress;
    int updates = 0;

  protected:
    // Starts from the original vertices on each call: without the reset the offsets would pile up,
    // 0.5 and then 1.0 giving 1.5.
    void UpdateCharacter(TextMeshAnimationCharacterData& character, float, float progress) override {
        ++updates;
        characterProgress[character.CharacterIndex] = progress;
        character.ResetVertices();
        character.TranslateVertices(glm::vec3(0.0f, progress, 0.0f));
    }
};

using AbstractCascadingTextAnimationTest = Testing::TextAnimationFixture;

// Character i runs from i × interval for its duration; the whole takes duration + (n − 1) × interval.
TEST_F(AbstractCascadingTextAnimationTest, StartsEachCharacterOneIntervalAfterThePrevious) {
    // Three characters count, as the tags and the space are left out: 0.25 + 2 × 0.125 = 0.5 s.
    auto* text = MakeText("a<b>b</b> c");
    ProbeCascade cascade(text, 0.125f, 0.25f);
    cascade.Play(Record("complete"), Record("abort"));
    EXPECT_FLOAT_EQ(cascade.Duration(), 0.5f);
    ASSERT_EQ(cascade.CharacterData().size(), 3u);

    struct Step {
        int frames;
        float a, b, c;
    };
    // Row two is at 0.25 s: a has run its full 0.25 s, b began at 0.125 s and is halfway, and c
    // begins only now, so it is still at 0.
    const Step steps[] = {{1, 0.5f, 0.0f, 0.0f}, {1, 1.0f, 0.5f, 0.0f}, {1, 1.0f, 1.0f, 0.5f}};
    for (const Step& step : steps) {
        RunFrames(step.frames);
        EXPECT_FLOAT_EQ(cascade.characterProgress[0], step.a);
        EXPECT_FLOAT_EQ(cascade.characterProgress[1], step.b);
        EXPECT_FLOAT_EQ(cascade.characterProgress[2], step.c);
        // What moved was pushed to the renderer.
        EXPECT_FLOAT_EQ(DrawnVertex(*text, 1).y, -2.0f + step.b);
    }
    EXPECT_TRUE(calls.empty());
    RunFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
    // The end rebuilds the mesh: the plain text shows.
    EXPECT_FLOAT_EQ(DrawnVertex(*text, 2).y, -2.0f);
}

// An empty text lasts characterDuration − characterInterval; none at all completes inside the play.
TEST_F(AbstractCascadingTextAnimationTest, EmptyTextLastsTheDurationLessOneInterval) {
    struct Case {
        float interval, duration;
        float expectedDuration;
        bool completesInPlay;
    };
    // 0.375 − 0.125 leaves 0.25 s, 0.25 − 0.25 leaves none, and 0.25 − 0.5 would be negative, so
    // Play clamps it to 0.
    const Case cases[] = {
        {0.125f, 0.375f, 0.25f, false}, {0.25f, 0.25f, 0.0f, true}, {0.5f, 0.25f, 0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        calls.clear();
        ProbeCascade cascade(MakeText(""), c.interval, c.duration);
        cascade.Play(Record("complete"), Record("abort"));
        EXPECT_FLOAT_EQ(cascade.Duration(), c.expectedDuration);
        // Checked before any frame runs, to tell a completion inside Play from one on a tick.
        EXPECT_EQ(calls.size(), c.completesInPlay ? 1u : 0u);
        RunFrames(2);
        EXPECT_EQ(calls, std::vector<std::string>{"complete"});
        EXPECT_EQ(cascade.updates, 0);
    }
}

// A cascade of no length at all shows every character at its end instead of dividing by zero.
TEST_F(AbstractCascadingTextAnimationTest, CascadeWithoutDurationEndsInsideThePlay) {
    // With characterDuration 0 a character jumps to 1 once its start is reached; both start at 0
    // here, so one Refresh finishes them.
    ProbeCascade cascade(MakeText("ab"), 0.0f, 0.0f);
    cascade.Play(Record("complete"));
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
    EXPECT_FLOAT_EQ(cascade.characterProgress[0], 1.0f);
    EXPECT_FLOAT_EQ(cascade.characterProgress[1], 1.0f);
}

TEST_F(AbstractCascadingTextAnimationTest, TextChangedWhilePlayingAbortsWithAWarning) {
    struct Case {
        const char* name;
        bool fastForward;
    };
    for (const Case& c : {Case{"tick", false}, Case{"fast-forward", true}}) {
        SCOPED_TRACE(c.name);
        calls.clear();
        log.Clear();
        auto* text = MakeText("abc");
        ProbeCascade cascade(text, 0.125f, 0.25f);
        cascade.Play(Record("complete"), Record("abort"));
        RunFrames(1);
        text->SetText("xyz");
        // Taken after the edit, so the later comparison shows that the cascade stopped before it
        // reached any character.
        const int updates = cascade.updates;
        if (c.fastForward) {
            cascade.FastForward();
        } else {
            RunFrames(1);
        }
        EXPECT_EQ(calls, std::vector<std::string>{"abort"});
        EXPECT_EQ(log.Warnings(),
                  std::vector<std::string>{"The text has changed halfway through a TextAnimation"});
        EXPECT_FALSE(cascade.IsPlaying());
        EXPECT_EQ(cascade.updates, updates);
        // Enough frames to outlast the old 0.5 s cascade, so a late completion would show.
        RunFrames(6);
        EXPECT_EQ(calls, std::vector<std::string>{"abort"});
        // Replaying takes up the new text.
        cascade.Play(Record("complete"));
        RunFrames(5);
        EXPECT_EQ(calls.back(), "complete");
    }
}

// A text changed on the very tick that would end the cascade aborts it and does not also complete it.
TEST_F(AbstractCascadingTextAnimationTest, TextChangedOnTheLastTickOnlyAborts) {
    auto* text = MakeText("a");
    // One character, 0.125 s in all: the first frame would bring progress to 1. Refresh aborts
    // there and sets the clock back to the start, which keeps that same tick from completing.
    ProbeCascade cascade(text, 0.125f, 0.125f);
    cascade.Play(Record("complete"), Record("abort"));
    text->SetText("b");
    RunFrames(3);
    EXPECT_EQ(calls, std::vector<std::string>{"abort"});
}

TEST_F(AbstractCascadingTextAnimationTest, TextDestroyedMidwayAbortsOnTheNextTick) {
    struct Case {
        const char* name;
        bool destroyObject;
    };
    for (const Case& c : {Case{"component", false}, Case{"object", true}}) {
        SCOPED_TRACE(c.name);
        calls.clear();
        auto* text = MakeText("abc");
        ProbeCascade cascade(text, 0.125f, 0.25f);
        cascade.Play(Record("complete"), Record("abort"));
        RunFrames(1);
        if (c.destroyObject) {
            Smeltry::Object::Destroy(text->GetTrellin());
        } else {
            Smeltry::Object::Destroy(text);
        }
        RunFrames(3);
        EXPECT_EQ(calls, std::vector<std::string>{"abort"});
        EXPECT_FALSE(cascade.IsValid());
        // The records keep their mesh data: touching them is safe.
        auto record = cascade.CharacterData()[0];
        record.TranslateVertices(glm::vec3(1.0f));
        cascade.FastForward();
        log.Clear();
        cascade.Play(Record("again"));
        EXPECT_EQ(log.Errors().size(), 1u);
    }
}

TEST_F(AbstractCascadingTextAnimationTest, PlayEnablesTheTextAndLaysItOutNow) {
    auto* text = MakeText("ab");
    text->SetEnabled(false);
    text->SetText("abcd");
    ProbeCascade cascade(text, 0.125f, 0.25f);
    cascade.Play();
    EXPECT_TRUE(text->Enabled());
    EXPECT_EQ(cascade.CharacterData().size(), 4u);
    // 0.25 + 3 × 0.125 = 0.625 s: the four characters come from the new text, laid out inside Play
    // with no frame run.
    EXPECT_FLOAT_EQ(cascade.Duration(), 0.625f);
}

}  // namespace
}  // namespace Grimhollow::Utils::Animation
