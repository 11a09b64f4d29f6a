/*
 * Drives a button, and then a toggle in its place, through a simulated pointer. The fixture puts a
 * label 0.5 wide on a button 1 wide on a background 4 wide, and counts onClick calls in `clicks`.
 * Tests move the pointer with Step, which runs one frame each time, so a click takes at least two
 * steps: one pressed, one released.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/testing/engine_fixture.h"
#include "engine/testing/ui_rig.h"
#include "engine/ui/toggle.h"

namespace Smeltry {
namespace {

class ButtonTest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        rig.emplace();
        canvas = rig->MakeCanvas("Menu", 3.0f);
        // Wide enough that x = 1.5 and x = 1.8 are off the button but still over something on the
        // canvas.
        Testing::UiRig::MakeImage("Background", canvas->GetTransform(), {}, {4.0f, 4.0f});
        Image* image = Testing::UiRig::MakeImage("OK", canvas->GetTransform(), {}, {1.0f, 1.0f});
        // The button's label sits on it and takes the ray; the click still reaches the button.
        label = Testing::UiRig::MakeImage("Label", image->GetTransform(), {}, {0.5f, 0.5f});
        button = image->GetTrellin()->AddComponent<Button>();
        subscription = button->onClick.Add([this] { ++clicks; });
    }
    void TearDown() override {
        // The rig goes first, while the engine it was built in is still up.
        rig.reset();
        EngineFixture::TearDown();
    }
    // Aim and pressed state are set before the frame runs, so that frame sees both. Two calls with
    // the same x and a different `pressed` make a press or a release in place.
    void Step(float x, bool pressed) {
        rig->AimAt({x, 0.0f, 3.0f});
        rig->pointer->SetPressed(pressed);
        RunFrames(1);
    }

    std::optional<Testing::UiRig> rig;
    Canvas* canvas = nullptr;
    Image* label = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    std::optional<Subscription> subscription;
};

// A click is a press and a release over the same button; sliding on or off in between is none.
TEST_F(ButtonTest, ClicksOnlyWhenReleasedOverThePressedButton) {
    struct Pointer {
        float x;
        bool pressed;
    };
    struct Case {
        const char* what;
        std::vector<Pointer> steps;
        int clicks;
    };
    // In the third case the press lands on the button at 0 and the release on the background at
    // 1.5, so there is no click. In the fifth the pointer is back at 0 when released, so having
    // left in between does not cancel the click.
    const Case cases[] = {
        {"press and release on it", {{0.0f, true}, {0.0f, false}}, 1},
        {"press on the label's edge, release on the button", {{0.2f, true}, {0.4f, false}}, 1},
        {"press on it, release off it", {{0.0f, true}, {1.5f, true}, {1.5f, false}}, 0},
        {"press off it, release on it", {{1.5f, true}, {0.0f, true}, {0.0f, false}}, 0},
        {"press on it, leave and come back, release",
         {{0.0f, true}, {1.5f, true}, {0.0f, true}, {0.0f, false}},
         1},
        {"hover only", {{0.0f, false}, {0.0f, false}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        // Each case starts and ends released and off the button, so no press or hover carries over
        // into the next.
        Step(1.8f, false);
        for (const auto& s : c.steps) Step(s.x, s.pressed);
        Step(1.8f, false);
        EXPECT_EQ(clicks, c.clicks);
    }
}

// A button that is not interactable shows Disabled and never clicks.
TEST_F(ButtonTest, NonInteractableButtonDoesNotClick) {
    button->SetInteractable(false);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
    // The disabled colour is expected before any frame has run.
    EXPECT_EQ(button->targetGraphic()->tintColor(), button->colors().disabledColor);
    Step(0.0f, true);
    Step(0.0f, false);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);

    button->SetInteractable(true);
    Step(0.0f, true);
    Step(0.0f, false);
    EXPECT_EQ(clicks, 1);
    // Turning it off while selected drops the selection.
    EXPECT_EQ(rig->eventSystem->currentSelectedGameObject(), button->GetTrellin());
    button->SetInteractable(false);
    // No frame runs in between: SetInteractable(false) itself lets go of the selection.
    EXPECT_EQ(rig->eventSystem->currentSelectedGameObject(), nullptr);
}

using ToggleTest = ButtonTest;

// Each click flips the toggle and reports the new value once; setting it quietly reports nothing.
TEST_F(ToggleTest, ClickFlipsTheValue) {
    // The toggle takes the button's place on the OK object, which is the label's parent, so the
    // same steps now click the toggle.
    Object::DestroyImmediate(button);
    auto* toggle = label->GetTransform()->Parent()->GetTrellin()->AddComponent<Toggle>();
    toggle->SetGraphic(label);
    std::vector<bool> reported;
    auto s = toggle->onValueChanged.Add([&reported](bool on) { reported.push_back(on); });
    // The toggle shows its value through the label's tint: alpha 0 when off, 1 when on.
    EXPECT_EQ(label->tintColor().a, 0.0f);

    Step(0.0f, true);
    Step(0.0f, false);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(label->tintColor().a, 1.0f);
    Step(0.0f, true);
    Step(0.0f, false);
    EXPECT_FALSE(toggle->isOn());
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetIsOn(true);
    // The quiet set already made the value true, so SetIsOn(true) changed nothing. Only the two
    // clicks are reported, true and then false.
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));

    toggle->SetInteractable(false);
    Step(0.0f, true);
    Step(0.0f, false);
    // Still true from the quiet set: a click on a toggle that is not interactable flips nothing.
    EXPECT_TRUE(toggle->isOn());
}

}  // namespace
}  // namespace Smeltry
