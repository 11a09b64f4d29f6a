/*
 * Drives input mapping end to end: a JSON mapping is parsed, one player with a pad is built from
 * it, device state is set by hand, a frame is run and the player's action values are read back.
 * Action values change only when a frame runs, so a test sets its devices first and then calls
 * RunFrames. Axis 0 of the pad feeds both action 120 and action 130, which decides several
 * expected results. The last tests need no player: they damage the same text one field at a time,
 * or load it from a content root.
 */
#include "engine/input/input_mapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/data/content_exception.h"
#include "engine/input/key_state.h"
#include "engine/testing/content_root_fixture.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry::Input {
namespace {

// Two categories, a pad with a trigger and a button, and a keyboard key on the same action.
constexpr const char* kMapping = R"({
  "axisButtonThreshold": 0.5,
  "players": [{"id": 0, "name": "Player0"}],
  "categories": [{"id": 0, "name": "Default"}, {"id": 4, "name": "Gameplay"}],
  "actions": [{"id": 120, "name": "SHOOT", "category": 4}, {"id": 130, "name": "ACTION", "category": 0}],
  "customControllers": [{"name": "Pad", "sourceId": 7, "typeGuid": "g",
                         "axes": [{"id": 0, "name": "TRIGGER"}], "buttons": [{"id": 4, "name": "A"}]}],
  "maps": [
    {"controller": "custom", "customController": "Pad", "category": 4,
     "elements": [{"axis": 0, "action": 120}]},
    {"controller": "custom", "customController": "Pad", "category": 0,
     "elements": [{"button": 4, "action": 130}, {"axis": 0, "action": 130}]},
    {"controller": "keyboard", "category": 0, "elements": [{"key": 32, "action": 130}]}
  ]
})";

class InputMappingTest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        InputMapping::Start(InputMappingConfig::Parse(kMapping, "Input/Test.json"));
        player = InputMapping::GetPlayer(0);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers without checking them.
        ASSERT_NE(player, nullptr);
        pad = player->GetCustomController(7);
        ASSERT_NE(pad, nullptr);
    }

    Player* player = nullptr;
    CustomController* pad = nullptr;
};

TEST_F(InputMappingTest, ButtonReadsFollowTheFramesTheElementChangesOn) {
    struct Frame {
        bool pressed;
        bool button, down, up;
    };
    // Each row is one frame. Down is true only in row 1, where the press is new, and up only in
    // row 3, the first frame after the release.
    const std::vector<Frame> frames = {{false, false, false, false},
                                       {true, true, true, false},
                                       {true, true, false, false},
                                       {false, false, false, true},
                                       {false, false, false, false}};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        pad->SetButtonStateById(4, frames[i].pressed);
        RunFrames(1);
        EXPECT_EQ(player->GetButton(130), frames[i].button) << "frame " << i;
        EXPECT_EQ(player->GetButtonDown(130), frames[i].down) << "frame " << i;
        EXPECT_EQ(player->GetButtonUp(130), frames[i].up) << "frame " << i;
    }
}

TEST_F(InputMappingTest, AxisCarriesItsValueAndPressesPastTheThreshold) {
    struct Case {
        float value;
        bool pressed;
    };
    // The threshold of 0.5 counts as reached when met exactly, so 0.5 presses and 0.25 doesn't.
    // The sign is ignored for pressing but kept in the value: -0.75 presses and still reads as
    // -0.75.
    for (const Case c : {Case{0.25f, false}, Case{0.5f, true}, Case{-0.75f, true}, Case{0.0f, false}}) {
        pad->SetAxisValueById(0, c.value);
        RunFrames(1);
        EXPECT_FLOAT_EQ(player->GetAxis(120), c.value);
        EXPECT_FLOAT_EQ(player->GetAxisRaw(120), c.value);
        EXPECT_EQ(player->GetButton(120), c.pressed) << c.value;
    }
}

TEST_F(InputMappingTest, InputSourceUpdateFeedsBeforeTheFrameIsRead) {
    // The trigger is set from inside the frame, so 0.9 can be read after a single frame only if
    // the event runs before the player is evaluated. Raised after it, the axis would still read 0.
    auto sub = InputMapping::InputSourceUpdate().Add([this] { pad->SetAxisValueById(0, 0.9f); });
    RunFrames(1);
    EXPECT_FLOAT_EQ(player->GetAxis(120), 0.9f);
    EXPECT_TRUE(player->GetButtonDown(120));
}

TEST_F(InputMappingTest, DisabledMapsAndControllersFeedNothing) {
    pad->SetAxisValueById(0, 1.0f);
    // Taken by reference so the flag changes in the player's own map. The category 0 map stays on
    // and also binds axis 0, so 1.0 still presses action 130 while 120 goes quiet.
    for (auto& map : player->maps())
        if (map.categoryId == 4) map.enabled = false;
    RunFrames(1);
    EXPECT_FALSE(player->GetButton(120));
    EXPECT_TRUE(player->GetButton(130));

    pad->SetEnabled(false);
    RunFrames(1);
    EXPECT_FALSE(player->GetButton(130));

    // The keyboard feeds the same action on its own, and key 32 stays down when the keyboard is
    // disabled below, so the last check depends on the enabled flag alone.
    player->keyboard().SetKey(32, true);
    RunFrames(1);
    EXPECT_TRUE(player->GetButton(130));
    player->keyboard().SetEnabled(false);
    RunFrames(1);
    EXPECT_FALSE(player->GetButton(130));
}

TEST_F(InputMappingTest, TheDesktopKeysFeedEveryPlayersEnabledKeyboard) {
    KeyState::SetKey(32, true);
    RunFrames(1);
    EXPECT_TRUE(player->GetButton(130));
    player->keyboard().SetEnabled(false);
    RunFrames(1);
    EXPECT_FALSE(player->GetButton(130));
    player->keyboard().SetEnabled(true);
    // The key is released before the re-enabled keyboard gets a frame, so the final false comes
    // from the key, not from a disabled device.
    KeyState::SetKey(32, false);
    RunFrames(1);
    EXPECT_FALSE(player->GetButton(130));
}

TEST_F(InputMappingTest, ClearingACategoryRemovesOnlyThatKindsMaps) {
    // Only the pad's category 0 map matches both category and kind. The pad's category 4 map and
    // the keyboard's map remain in their old order, so index 1 is the keyboard.
    player->ClearMapsInCategory(0, ControllerKind::Custom);
    pad->SetButtonStateById(4, true);
    player->keyboard().SetKey(32, true);
    RunFrames(1);
    ASSERT_EQ(player->maps().size(), 2u);
    EXPECT_EQ(player->maps()[1].controllerType, ControllerKind::Keyboard);
    pad->SetAxisValueById(0, 0.0f);
    // Button 4 of the pad is still held here, so once the key is up, a false for action 130 shows
    // that the pad's map is gone.
    player->keyboard().SetKey(32, false);
    RunFrames(1);
    EXPECT_FALSE(player->GetButton(130));
}

TEST_F(InputMappingTest, ActionEventsRunOnTheirFramesUntilRemoved) {
    std::vector<std::string> seen;
    InputActionDelegate pressed(
        [&](const InputActionEventData& d) { seen.push_back("down" + std::to_string(d.actionId)); });
    InputActionDelegate released([&](const InputActionEventData&) { seen.push_back("up"); });
    player->AddInputEventDelegate(pressed, UpdateLoopType::Update, InputActionEventType::ButtonJustPressed,
                                  130);
    player->AddInputEventDelegate(released, UpdateLoopType::Update, InputActionEventType::ButtonJustReleased,
                                  130);
    pad->SetButtonStateById(4, true);
    RunFrames(2);
    pad->SetButtonStateById(4, false);
    RunFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"down130", "up"}));

    // Removal needs the same delegate, loop, type and action as the add. The release listener
    // stays, but the next frame holds only a press.
    player->RemoveInputEventDelegate(pressed, UpdateLoopType::Update, InputActionEventType::ButtonJustPressed,
                                     130);
    pad->SetButtonStateById(4, true);
    RunFrames(1);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(InputMappingTest, SettingAnElementTheDefinitionLacksIsRefused) {
    EXPECT_FALSE(pad->SetButtonStateById(99, true));
    // Id 4 exists as a button but not as an axis: the two kinds of element have separate ids.
    EXPECT_FALSE(pad->SetAxisValueById(4, 1.0f));
    EXPECT_TRUE(pad->SetAxisValueById(0, 1.0f));
}

TEST_F(InputMappingTest, ControllersAreEachPlayersKeyboardThenItsCustomControllers) {
    const std::vector<Controller*> controllers = InputMapping::Controllers();
    ASSERT_EQ(controllers.size(), 2u);
    EXPECT_EQ(controllers[0], &player->keyboard());
    EXPECT_EQ(controllers[0]->hardwareTypeGuid(), "");
    EXPECT_EQ(controllers[1], pad);
    EXPECT_EQ(controllers[1]->hardwareTypeGuid(), "g");
    EXPECT_EQ(controllers[1]->hardwareName(), "Pad");
}

TEST_F(InputMappingTest, StoppedOnQuit) {
    EXPECT_TRUE(InputMapping::IsReady());
    Application::Shutdown();
    EXPECT_FALSE(InputMapping::IsReady());
    EXPECT_EQ(InputMapping::GetPlayer(0), nullptr);
    Application::Initialize();
}

TEST(InputMappingConfigTest, MalformedFilesNameTheFileAndTheField) {
    struct Case {
        std::string from, to, field;
    };
    // Each case swaps the first match of from for to, so from must be long enough to hit the
    // intended spot: the category 4 text runs on into action 130 to pick the actions entry. Of two
    // buttons with id 4, the second is blamed.
    const std::vector<Case> cases = {
        {R"("axisButtonThreshold": 0.5)", R"("axisButtonThreshold": 2)", "axisButtonThreshold"},
        {R"({"id": 0, "name": "Player0"})", R"({"id": "zero", "name": "Player0"})", "players[0].id"},
        {R"("category": 4}, {"id": 130)", R"("category": 2}, {"id": 130)", "actions[0].category"},
        {R"("buttons": [{"id": 4, "name": "A"}])",
         R"("buttons": [{"id": 4, "name": "A"}, {"id": 4, "name": "B"}])",
         "customControllers[0].buttons[1].id"},
        {R"({"axis": 0, "action": 120})", R"({"axis": 3, "action": 120})", "maps[0].elements[0].axis"},
        {R"({"button": 4, "action": 130})", R"({"button": 4, "action": 999})", "maps[1].elements[0].action"},
        {R"("customController": "Pad", "category": 4)", R"("customController": "Stick", "category": 4)",
         "maps[0].customController"},
        {R"({"key": 32, "action": 130})", R"({"key": 32, "action": 130, "held": true})",
         "maps[2].elements[0].held"},
        {R"("controller": "keyboard")", R"("controller": "mouse")", "maps[2].controller"},
    };
    for (const Case& c : cases) {
        std::string text = kMapping;
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        try {
            InputMappingConfig::Parse(text, "Input/Bad.json");
            ADD_FAILURE() << "accepted: " << c.to;
        } catch (const ContentException& e) {
            EXPECT_EQ(e.File(), "Input/Bad.json");
            EXPECT_EQ(e.FieldPath(), c.field) << e.what();
        }
    }
}

class InputMappingFileTest : public Testing::ContentRootFixture {};

TEST_F(InputMappingFileTest, LoadsFromTheContentRootAndRefusesBadJson) {
    Write("Input/Map.json", kMapping);
    const auto config = InputMappingConfig::Load("Input/Map.json");
    EXPECT_EQ(config.maps.size(), 3u);
    // Cut off inside the players array, so it isn't valid JSON, while Missing.json is never
    // written. Both end in the same exception type.
    Write("Input/Broken.json", "{\"players\": [");
    EXPECT_THROW(InputMappingConfig::Load("Input/Broken.json"), ContentException);
    EXPECT_THROW(InputMappingConfig::Load("Input/Missing.json"), ContentException);
}

}  // namespace
}  // namespace Smeltry::Input
