/*
 * Checks how a vertical layout places its rows and sizes its own list, by building a small menu
 * and rebuilding the layout by hand. The same three rows are measured twice: with one switched
 * off, then with it switched on and moved to the front. Nothing is read until RebuildLayout has
 * run.
 */
#include "engine/ui/vertical_layout_group.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/testing/engine_fixture.h"
#include "engine/testing/ui_rig.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Smeltry {
namespace {

class VerticalLayoutGroupTest : public Testing::EngineFixture {};

// Rows of 1, 2 and (inactive) 5 with a spacing of 0.5 under a top-pivoted list: the active ones
// stack from the top and the list becomes as high as they are.
TEST_F(VerticalLayoutGroupTest, RebuildStacksTheActiveChildrenFromTheTopAndSizesTheList) {
    std::optional<Testing::UiRig> rig;
    rig.emplace();
    Canvas* canvas = rig->MakeCanvas("Menu", 3.0f);
    RectTransform* list =
        Testing::UiRig::MakeImage("List", canvas->GetTransform(), {}, {2.0f, 9.0f})->rectTransform();
    list->SetPivot({0.5f, 1.0f});
    auto* layout = list->GetTrellin()->AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(0.5f);
    RectTransform* first =
        Testing::UiRig::MakeImage("A", list->GetTransform(), {}, {2.0f, 1.0f})->rectTransform();
    RectTransform* hidden =
        Testing::UiRig::MakeImage("B", list->GetTransform(), {}, {2.0f, 5.0f})->rectTransform();
    RectTransform* second =
        Testing::UiRig::MakeImage("C", list->GetTransform(), {}, {2.0f, 2.0f})->rectTransform();
    hidden->GetTrellin()->SetActive(false);

    // The height is 1 + 0.5 + 2 = 3.5, so the inactive row adds neither its size nor a gap.
    // Positions are row centres: C lies at -(1 + 0.5 + 1) = -2.5.
    layout->RebuildLayout();
    EXPECT_FLOAT_EQ(list->sizeDelta().y, 3.5f);
    EXPECT_FLOAT_EQ(first->anchoredPosition().y, -0.5f);
    EXPECT_FLOAT_EQ(second->anchoredPosition().y, -2.5f);
    EXPECT_FLOAT_EQ(second->GetTransform()->LocalPosition().y, -2.5f);

    hidden->GetTrellin()->SetActive(true);
    hidden->GetTransform()->SetSiblingIndex(0);
    // The rows now run 5, 1, 2 with two gaps, giving 9. A's centre is at -(5 + 0.5 + 0.5) = -6.
    layout->RebuildLayout();
    EXPECT_FLOAT_EQ(list->sizeDelta().y, 9.0f);
    EXPECT_FLOAT_EQ(hidden->anchoredPosition().y, -2.5f);
    EXPECT_FLOAT_EQ(first->anchoredPosition().y, -6.0f);
    rig.reset();
}

}  // namespace
}  // namespace Smeltry
