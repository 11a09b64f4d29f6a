/*
 * Drives a ScrollRect the way a user would: the rig aims, presses or scrolls the pointer, a frame
 * runs, and the content's anchored and local positions are read back. The fixture hangs content 2
 * wide and 6 high in a 2 by 2 view that carries the ScrollRect. The normalised position is tested
 * by direct calls, without the pointer.
 */
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/testing/engine_fixture.h"
#include "engine/testing/math_assertions.h"
#include "engine/testing/ui_rig.h"

namespace Smeltry {
namespace {

class ScrollRectTest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        rig.emplace();
        Canvas* canvas = rig->MakeCanvas("Menu", 3.0f);
        Image* viewport = Testing::UiRig::MakeImage("List", canvas->GetTransform(), {}, {2.0f, 2.0f});
        content =
            Testing::UiRig::MakeImage("Content", viewport->GetTransform(), {}, {2.0f, 6.0f})->rectTransform();
        scroll = viewport->GetTrellin()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
    }
    void TearDown() override {
        // The rig goes before the engine fixture it was built on. As a plain member it would
        // outlive this call, hence the optional.
        rig.reset();
        EngineFixture::TearDown();
    }
    // Plays one frame of the pointer at height y, held or released. A drag takes several calls, as
    // the press and the moves need frames of their own.
    void Step(float y, bool pressed) {
        rig->AimAt({0.0f, y, 3.0f});
        rig->pointer->SetPressed(pressed);
        RunFrames(1);
    }

    std::optional<Testing::UiRig> rig;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

// A scroll over the list (or its content) moves the content by delta times sensitivity along the
// axes it allows; a one-axis list takes whichever axis moved most.
TEST_F(ScrollRectTest, ScrollMovesTheContent) {
    struct Case {
        bool horizontal;
        bool vertical;
        glm::vec2 delta;
        glm::vec2 moved;
    };
    // At sensitivity 0.5, (-2, 1) on a vertical list takes the larger x and moves y by -1, while
    // with both axes allowed (0.2, 1) scales each one to (0.1, 0.5).
    const Case cases[] = {
        {false, true, {0.3f, 1.0f}, {0.0f, 0.5f}},
        {false, true, {-2.0f, 1.0f}, {0.0f, -1.0f}},
        {true, false, {0.2f, 1.0f}, {0.5f, 0.0f}},
        {true, true, {0.2f, 1.0f}, {0.1f, 0.5f}},
    };
    scroll->SetScrollSensitivity(0.5f);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.horizontal << c.vertical << " " << c.delta.x << "," << c.delta.y);
        // Both positions are reset, because a move adds its shift to the local position and the
        // previous case would otherwise show through.
        content->SetAnchoredPosition({0.0f, 0.0f});
        content->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        scroll->SetHorizontal(c.horizontal);
        scroll->SetVertical(c.vertical);
        rig->AimAt({0.0f, 0.0f, 3.0f});
        rig->pointer->Scroll(c.delta);
        RunFrames(1);
        EXPECT_FLOAT_EQ(content->anchoredPosition().x, c.moved.x);
        EXPECT_FLOAT_EQ(content->anchoredPosition().y, c.moved.y);
        EXPECT_FLOAT_EQ(content->GetTransform()->LocalPosition().y, c.moved.y);
    }
}

// Dragging carries the content with the pointer, only along the allowed axis.
TEST_F(ScrollRectTest, DragMovesTheContentWithThePointer) {
    scroll->SetHorizontal(false);
    Step(-0.5f, true);
    Step(0.0f, true);
    Step(0.25f, true);
    // Counted from the press at -0.5, not from the frame in which the drag began: 0.25 - (-0.5) =
    // 0.75.
    EXPECT_NEAR(content->anchoredPosition().y, 0.75f, 1e-4f);
    Step(0.25f, false);
    // The pointer moves on after the release, and the content must stay where it was dropped.
    Step(0.0f, false);
    EXPECT_NEAR(content->anchoredPosition().y, 0.75f, 1e-4f);
    EXPECT_NEAR(content->GetTransform()->Position().y, 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);
}

}  // namespace
}  // namespace Smeltry

namespace Smeltry {
namespace {

// The view is 2 high and the content 6: the vertical range is 4, from anchored y 0 (top) to 4.
TEST_F(ScrollRectTest, TheNormalisedVerticalPositionSpansTheContentBeyondTheView) {
    // The y follows (1 - set) * 4, so 0.25 gives 3. The values -2 and 7 are clamped to 0 and 1
    // first.
    const struct {
        float set;
        float anchoredY;
        float read;
    } cases[] = {{1.0f, 0.0f, 1.0f},
                 {0.0f, 4.0f, 0.0f},
                 {0.25f, 3.0f, 0.25f},
                 {-2.0f, 4.0f, 0.0f},
                 {7.0f, 0.0f, 1.0f}};
    for (const auto& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(content->anchoredPosition().y, c.anchoredY) << c.set;
        EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), c.read) << c.set;
    }
    scroll->SetVerticalNormalizedPosition(0.0f);
    const float local = content->GetTransform()->LocalPosition().y;
    // From bottom to top the anchored y goes from 4 to 0, so the local y must fall by the same 4.
    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(content->GetTransform()->LocalPosition().y, local - 4.0f) << "the content itself moves";
    // A height of 1 in a view of 2 makes the range -1, which reads as 1.
    content->SetSizeDelta({2.0f, 1.0f});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "content that fits stays at the top";
}

}  // namespace
}  // namespace Smeltry
