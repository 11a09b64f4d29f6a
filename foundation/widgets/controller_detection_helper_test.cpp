/*
 * Checks the listing before and after the input mapping starts with two players and two custom
 * controllers, comparing the whole text so that order, separators and line ends are all fixed.
 */
#include "foundation/widgets/controller_detection_helper.h"

#include <gtest/gtest.h>

#include "engine/input/input_mapping.h"
#include "engine/testing/engine_fixture.h"

namespace Grimhollow::Utils {
namespace {

class ControllerDetectionHelperTest : public Smeltry::Testing::EngineFixture {};

TEST_F(ControllerDetectionHelperTest, ListsEveryControllerOfEveryPlayerOneALine) {
    EXPECT_EQ(ControllerDetectionHelper::ControllerInfo(), "") << "nothing before the facility starts";
    constexpr const char* kMapping = R"({
      "players": [{"id": 0, "name": "Player0"}, {"id": 9, "name": "System"}],
      "categories": [{"id": 0, "name": "Default"}],
      "actions": [],
      "maps": [],
      "customControllers": [
        {"name": "LeftHand", "sourceId": 1, "typeGuid": "6a1f-left", "axes": [{"id": 0, "name": "TRIGGER"}], "buttons": []},
        {"name": "RightHand", "sourceId": 2, "typeGuid": "6a1f-right", "axes": [], "buttons": [{"id": 4, "name": "A"}]}]
    })";
    Smeltry::Input::InputMapping::Start(
        Smeltry::Input::InputMappingConfig::Parse(kMapping, "Input/Test.json"));
    // Begins with the separator because the keyboard's type identifier is empty here. The custom
    // controllers show their configured name in both name columns.
    const std::string player =
        " | Keyboard | Keyboard\n6a1f-left | LeftHand | LeftHand\n6a1f-right | RightHand | RightHand\n";
    // The three controllers are listed once for each of the two players, so six lines are
    // expected.
    EXPECT_EQ(ControllerDetectionHelper::ControllerInfo(), player + player);
    ControllerDetectionHelper::LogControllerInfo();  // the overlay keeps nothing headlessly
}

}  // namespace
}  // namespace Grimhollow::Utils
