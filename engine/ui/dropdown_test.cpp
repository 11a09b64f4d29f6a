/*
 * Takes one dropdown through its whole life: empty, filled, set past both ends of its list, and
 * cleared. After the changes it checks the caption, the clamped index or the list of reported
 * changes.
 */
#include "engine/ui/dropdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

class DropdownTest : public Testing::EngineFixture {};

TEST_F(DropdownTest, TheChoiceStaysAmongTheOptionsAndTheCaptionShowsIt) {
    Trellin* object = Trellin::Create("Recipients");
    auto* dropdown = object->AddComponent<Dropdown>();
    dropdown->captionText = Trellin::Create("Caption", object->GetTransform())->AddComponent<Text>();
    std::vector<int> changes;
    const Subscription heard =
        dropdown->onValueChanged.Add([&changes](int index) { changes.push_back(index); });
    EXPECT_EQ(dropdown->SelectedText(), "");
    dropdown->AddOptions({"qa@grimhollow.example", "lead@grimhollow.example"});
    EXPECT_EQ(dropdown->captionText->text(), "qa@grimhollow.example");
    // With two options the last index is 1, so 5 is stored as 1.
    dropdown->SetValue(5);
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(dropdown->captionText->text(), "lead@grimhollow.example");
    dropdown->SetValue(1);
    dropdown->SetValue(-3);
    // SetValue(5) reported 1, SetValue(1) kept the index and reported nothing, and SetValue(-3)
    // was clamped to 0 and reported that.
    EXPECT_EQ(changes, (std::vector<int>{1, 0})) << "a choice that changes nothing says nothing";
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->captionText->text(), "");
}

}  // namespace
}  // namespace Smeltry
