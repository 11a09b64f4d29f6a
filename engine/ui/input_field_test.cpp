/*
 * Checks that each line break becomes one blank, and that setting text which comes out the same
 * raises no second change.
 */
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

class InputFieldTest : public Testing::EngineFixture {};

TEST_F(InputFieldTest, ASingleLineTakesLineBreaksAsBlanks) {
    InputField& field = *Trellin::Create("Subject")->AddComponent<InputField>();
    std::vector<std::string> changes;
    const Subscription heard =
        field.onValueChanged.Add([&changes](const std::string& t) { changes.push_back(t); });
    field.SetText("Gun jammed\nagain\r\n");
    // The trailing \r\n above became two blanks, one per character, so this line equals the stored
    // text.
    field.SetText("Gun jammed again  ");
    EXPECT_EQ(field.text(), "Gun jammed again  ");
    EXPECT_EQ(changes, (std::vector<std::string>{"Gun jammed again  "}));
}

}  // namespace
}  // namespace Smeltry
