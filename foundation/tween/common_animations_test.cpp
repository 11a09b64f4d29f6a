/*
 * Plays the preset tweens in frames of 1/8 s and compares drawn vertices, colours, scales, alphas
 * and positions with values worked out from each preset's timing and easing. Text presets are read
 * back from the drawn mesh, and object presets from the components they change. Because frames are
 * coarse, a preset ends on the first frame at or past its duration, and some tests adjust the
 * duration so that a frame lands exactly on a peak.
 */
#include "foundation/tween/common_animations.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/exceptions.h"
#include "engine/testing/math_assertions.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "foundation/tween/text_animation_test_support.h"

namespace Grimhollow::Utils::Animation {
namespace {

using CommonAnimationsTest = Testing::TextAnimationFixture;

// A 10-character swipe fade lasts 0.5 + 9 × 0.05 s; each character rises 0.75 into place, unseen for
// the first half of its time.
TEST_F(CommonAnimationsTest, CascadingTextSwipeFadeRisesEachCharacterIntoPlace) {
    auto* text = MakeText("0123456789");
    auto swipe = CommonAnimations::CascadingTextSwipeFade(text);
    swipe->Play(Record("complete"));
    EXPECT_FLOAT_EQ(swipe->Duration(), 0.95f);
    // The glyph's bottom edge rests at y = -2, so the start is 0.75 below that.
    EXPECT_FLOAT_EQ(DrawnVertex(*text, 0).y, -2.0f - 0.75f);
    EXPECT_EQ(DrawnColor(*text, 0).a, 0);

    RunFrames(2);  // 0.25 s: character 0 half way, character 9 not started
    // Half way, the offset factor is Sine::Out(-0.5) = -sin(45°), leaving the character about 0.53
    // below its place.
    EXPECT_NEAR(DrawnVertex(*text, 0).y, -2.0f - 0.75f * std::sin(0.25f * 3.14159265f), 1e-4f);
    // The fade is -1 + 2 × 0.5 = 0 at this moment, the point where the character begins to appear.
    EXPECT_EQ(DrawnColor(*text, 0).a, 0);
    EXPECT_FLOAT_EQ(DrawnVertex(*text, 9).y, -2.0f - 0.75f);
    RunFrames(2);  // 0.5 s: character 0 in place and opaque, character 9 started at 0.45 s
    EXPECT_NEAR(DrawnVertex(*text, 0).y, -2.0f, 1e-5f);
    EXPECT_EQ(DrawnColor(*text, 0).a, 255);
    EXPECT_GT(DrawnVertex(*text, 9).y, -2.0f - 0.75f);
    // Eight frames make 1 s, just past the 0.95 s duration.
    RunFrames(4);
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
}

// Scale modifier 0.5: about a fifth into its window a character is at 1.5 times its size, and back
// to 1 at its end.
TEST_F(CommonAnimationsTest, CascadingTextPopScalesEachCharacterAboutItsCentre) {
    auto* text = MakeText("ab");
    const float peak = 1.0f - std::cbrt(0.5f);  // where Cubic.Out gives 0.5
    // The peak comes at a progress of about 0.206, so a duration of 0.125 / 0.206, about 0.61 s,
    // puts it exactly on the first frame.
    auto pop = CommonAnimations::CascadingTextPop(text, 1.0f, 0.125f / peak, 0.5f);
    pop->Play();
    RunFrames(1);
    const glm::vec3 bottomLeft = DrawnVertex(*text, 0, 0);
    const glm::vec3 topRight = DrawnVertex(*text, 0, 2);
    // A glyph is 6 wide and 10 high, so at the peak it measures 9 by 15.
    EXPECT_NEAR(topRight.x - bottomLeft.x, 1.5f * 6.0f, 1e-3f);
    EXPECT_NEAR(topRight.y - bottomLeft.y, 1.5f * 10.0f, 1e-3f);
    // The middle stays at x = 3, which shows that the scaling is about the centre and not a
    // corner.
    EXPECT_NEAR((topRight.x + bottomLeft.x) / 2.0f, 3.0f, 1e-4f);
    // Character 1 starts after the 1 s interval, so it still has its plain width.
    EXPECT_NEAR(DrawnVertex(*text, 1, 2).x - DrawnVertex(*text, 1, 0).x, 6.0f, 1e-5f);
    pop->FastForward();
    EXPECT_FLOAT_EQ(DrawnVertex(*text, 0, 2).x, 6.0f);
}

TEST_F(CommonAnimationsTest, TextCrawlsFadeTheCurrentTextInOrOutAndEndPlain) {
    struct Case {
        const char* name;
        bool in;
    };
    for (const Case& c : {Case{"in", true}, Case{"out", false}}) {
        SCOPED_TRACE(c.name);
        auto* text = MakeText("old");
        auto crawl = c.in ? CommonAnimations::TextCrawlIn(text) : CommonAnimations::TextCrawlOut(text);
        text->SetText("new text");  // built at start, so it takes the text of that moment
        crawl->Play();
        // "new text" has eight characters, but the space gets no character data; "old" would have
        // given three.
        EXPECT_EQ(crawl->Animation()->CharacterData().size(), 7u);
        EXPECT_FLOAT_EQ(crawl->Animation()->Duration(), 0.5f + 6 * 0.01f);
        EXPECT_EQ(DrawnColor(*text, 0).a, c.in ? 0 : 255);
        RunFrames(2);
        // Half of 255 is 127.5, which is cut down to 127.
        EXPECT_EQ(DrawnColor(*text, 0).a, 127);  // half way either way
        EXPECT_FLOAT_EQ(DrawnVertex(*text, 0).y, -2.0f);
        // Five frames are 0.625 s, past the 0.56 s the crawl takes.
        RunFrames(3);
        EXPECT_FALSE(crawl->IsPlaying());
        // Opaque in both cases: a finished fade-out leaves the text in its plain state, not
        // hidden.
        EXPECT_EQ(DrawnColor(*text, 6).a, 255);
    }
}

// The whole-object presets: each value at the start and the end, and how long each takes.
TEST_F(CommonAnimationsTest, ObjectPresetsRunTheirValuesOverTheirTimes) {
    auto* object = Smeltry::Trellin::Create("Panel");
    auto* group = object->AddComponent<Smeltry::CanvasGroup>();
    auto* transform = object->GetTransform();
    struct Case {
        const char* name;
        std::function<std::shared_ptr<VORN::Tween::AbstractAnimation>()> build;
        float startAlpha;  // NAN: not touched
        glm::vec3 startScale;
        glm::vec3 endScale;
        int frames;  // 1/8 s frames until it ends
    };
    // The frame counts are durations rounded up to whole frames: 0.1 s takes 1, 0.15 s and 0.25 s
    // take 2, and 0.4 s takes 4.
    const Case cases[] = {
        {"TextPop", [&] { return CommonAnimations::TextPop(transform); }, NAN, glm::vec3(1.0f),
         glm::vec3(1.0f), 2},
        {"FadeInAndScaleDownToOne", [&] { return CommonAnimations::FadeInAndScaleDownToOne(group); }, 0.0f,
         glm::vec3(1.5f), glm::vec3(1.0f), 4},
        {"FadeInAndScaleUpToOne", [&] { return CommonAnimations::FadeInAndScaleUpToOne(group); }, 0.0f,
         glm::vec3(0.0f), glm::vec3(1.0f), 2},
        {"FadeInAndScaleUpToValue", [&] { return CommonAnimations::FadeInAndScaleUpToValue(group, 3.0f); },
         0.0f, glm::vec3(0.0f), glm::vec3(3.0f), 2},
        {"ScaleDownToOneFromValue",
         [&] { return CommonAnimations::ScaleDownToOneFromValue(transform, 2.0f); }, NAN,
         glm::vec3(2.0f, 1.0f, 1.0f), glm::vec3(1.0f), 1},
        {"ScaleXUpToOne", [&] { return CommonAnimations::ScaleXUpToOne(transform); }, NAN,
         glm::vec3(0.0f, 1.0f, 1.0f), glm::vec3(1.0f), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // The cases share one panel, so each starts from a known state. Alpha 0.5 differs from
        // both ends of the fade, so a preset that failed to set it would be noticed.
        transform->SetLocalScale(glm::vec3(1.0f));
        group->SetAlpha(0.5f);
        // Built after the reset, so that a preset reading the current scale sees 1 on the axes it
        // leaves alone.
        auto tween = c.build();
        tween->Play(Record("complete"));
        // NaN is unequal even to itself, so the marker has to be tested with isnan.
        if (!std::isnan(c.startAlpha)) {
            EXPECT_FLOAT_EQ(group->alpha(), c.startAlpha);
        }
        EXPECT_EQ(transform->LocalScale(), c.startScale);
        // Stopping one frame short proves that the preset does not complete early.
        RunFrames(c.frames - 1);
        EXPECT_TRUE(calls.empty());
        RunFrames(1);
        EXPECT_EQ(calls, std::vector<std::string>{"complete"});
        EXPECT_TRUE(Smeltry::Testing::VecNear(transform->LocalScale(), c.endScale));
        if (!std::isnan(c.startAlpha)) {
            EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
        }
    }
}

TEST_F(CommonAnimationsTest, TextPopPeaksAtTwiceTheSizeHalfWay) {
    auto* transform = Smeltry::Trellin::Create("Label")->GetTransform();
    auto pop = CommonAnimations::TextPop(transform);
    // Stretches the pop so that one 0.125 s frame falls half way; at its own 0.15 s that frame
    // would land well past the peak.
    pop->ScaleTime(0.25f);
    pop->Play();
    RunFrames(1);
    EXPECT_TRUE(Smeltry::Testing::VecNear(transform->LocalScale(), glm::vec3(2.0f)));
}

// A swipe fade enables the graphic and slides it in from one rectangle away, scaled to the world.
TEST_F(CommonAnimationsTest, SwipeFadesSlideInFromOneRectangleAway) {
    struct Case {
        const char* name;
        bool down;
        glm::vec3 startOffset;
    };
    // The parent's scale of 2 doubles the 200 × 50 rectangle, giving starting offsets of 100 up
    // and 400 to the left.
    for (const Case& c :
         {Case{"down", true, {0.0f, 100.0f, 0.0f}}, Case{"right", false, {-400.0f, 0.0f, 0.0f}}}) {
        SCOPED_TRACE(c.name);
        auto* parent = Smeltry::Trellin::Create("Canvas");
        parent->GetTransform()->SetLocalScale(glm::vec3(2.0f));
        auto* object = Smeltry::Trellin::Create("Banner");
        object->GetTransform()->SetParent(parent->GetTransform(), false);
        object->AddComponent<Smeltry::RectTransform>()->SetSizeDelta({200.0f, 50.0f});
        auto* image = object->AddComponent<Smeltry::Image>();
        image->SetEnabled(false);
        // The position must be set before the swipe is built, because that is when the resting
        // place is read.
        object->GetTransform()->SetLocalPosition({10.0f, 20.0f, 0.0f});
        auto swipe =
            c.down ? CommonAnimations::SwipeFadeDown(image) : CommonAnimations::SwipeFadeRight(image);
        swipe->Play();
        EXPECT_TRUE(image->Enabled());
        EXPECT_FLOAT_EQ(image->color().a, 0.0f);
        EXPECT_TRUE(Smeltry::Testing::VecNear(object->GetTransform()->LocalPosition(),
                                              glm::vec3(10.0f, 20.0f, 0.0f) + c.startOffset));
        RunFrames(4);
        EXPECT_FALSE(swipe->IsPlaying());
        EXPECT_FLOAT_EQ(image->color().a, 1.0f);
        EXPECT_TRUE(Smeltry::Testing::VecNear(object->GetTransform()->LocalPosition(), {10.0f, 20.0f, 0.0f}));
    }
    // The null graphic is rejected while building, before there is a tween to play.
    EXPECT_THROW(CommonAnimations::SwipeFadeDown(nullptr), Smeltry::ArgumentNullException);
}

TEST_F(CommonAnimationsTest, FadeInsEnableAndFadeInOverAFifthOfASecond) {
    auto* object = Smeltry::Trellin::Create("Panel");
    auto* group = object->AddComponent<Smeltry::CanvasGroup>();
    auto* image = object->AddComponent<Smeltry::Image>();
    group->SetEnabled(false);
    image->SetEnabled(false);
    auto groupFade = CommonAnimations::FadeIn(group);
    auto imageFade = CommonAnimations::FadeIn(image);
    groupFade->Play();
    imageFade->Play();
    EXPECT_TRUE(group->Enabled());
    EXPECT_TRUE(image->Enabled());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    RunFrames(1);
    // The fade is linear: 0.125 s of 0.2 s gives 0.625.
    EXPECT_FLOAT_EQ(image->color().a, 0.625f);
    // The second frame reaches 0.25 s, past the end, and alpha stops at exactly 1.
    RunFrames(1);
    EXPECT_FALSE(groupFade->IsPlaying());
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

}  // namespace
}  // namespace Grimhollow::Utils::Animation
