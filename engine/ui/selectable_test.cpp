#include "engine/ui/selectable.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/testing/engine_fixture.h"
#include "engine/testing/ui_rig.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"

namespace Smeltry {
namespace {

// A menu button of the kind the game writes: it shows states its own way, and refuses the press
// state with an exception when asked to.
class RecordingSelectable : public Button {
  public:
    std::vector<SelectionState> shown;
    bool throwOnPressed = false;

  protected:
    void DoStateTransition(SelectionState state, bool instant) override {
        if (throwOnPressed && state == SelectionState::Pressed)
            throw std::invalid_argument("no pressed look");
        shown.push_back(state);
        Selectable::DoStateTransition(state, instant);
    }
};

class SelectableTest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        rig.emplace();
        canvas = rig->MakeCanvas("Menu", 3.0f);
        Testing::UiRig::MakeImage("Background", canvas->GetTransform(), {}, {4.0f, 4.0f});
        image =
            Testing::UiRig::MakeImage("Button", canvas->GetTransform(), {0.0f, 0.0f, -0.01f}, {1.0f, 1.0f});
        selectable = image->GetTrellin()->AddComponent<RecordingSelectable>();
    }
    void TearDown() override {
        rig.reset();
        EngineFixture::TearDown();
    }
    void Step(float x, bool pressed) {
        rig->AimAt({x, 0.0f, 3.0f});
        rig->pointer->SetPressed(pressed);
        RunFrames(1);
    }

    std::optional<Testing::UiRig> rig;
    Canvas* canvas = nullptr;
    Image* image = nullptr;
    RecordingSelectable* selectable = nullptr;
};

// Hover, press, release, leave and pressing elsewhere walk the states, each one shown through
// DoStateTransition and, by default, as the matching tint on the target graphic.
TEST_F(SelectableTest, PointerAndSelectionDriveTheState) {
    EXPECT_EQ(selectable->targetGraphic(), image);
    ASSERT_EQ(selectable->shown, std::vector<SelectionState>{SelectionState::Normal});
    const ColorBlock& colors = selectable->colors();
    struct Case {
        const char* what;
        float x;
        bool pressed;
        SelectionState state;
        Color tint;
    };
    const Case cases[] = {
        {"pointer over it", 0.0f, false, SelectionState::Highlighted, colors.highlightedColor},
        {"pressed", 0.0f, true, SelectionState::Pressed, colors.pressedColor},
        {"released (press selected it)", 0.0f, false, SelectionState::Selected, colors.selectedColor},
        {"pointer away, still selected", 1.5f, false, SelectionState::Selected, colors.selectedColor},
        {"pressed elsewhere: deselected", 1.5f, true, SelectionState::Normal, colors.normalColor},
        {"released elsewhere", 1.5f, false, SelectionState::Normal, colors.normalColor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Step(c.x, c.pressed);
        EXPECT_EQ(selectable->currentSelectionState(), c.state);
        EXPECT_EQ(selectable->shown.back(), c.state);
        EXPECT_EQ(image->tintColor(), c.tint);
    }
    EXPECT_EQ(rig->eventSystem->currentSelectedGameObject(), nullptr);
}

// A group above that turns interaction off shows Disabled at once, and the selectable ignores the
// pointer until the group allows it again.
TEST_F(SelectableTest, ParentGroupDisablesInteraction) {
    auto* group = canvas->GetTrellin()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_FALSE(selectable->IsInteractable());
    EXPECT_EQ(selectable->shown.back(), SelectionState::Disabled);
    EXPECT_EQ(image->tintColor(), selectable->colors().disabledColor);

    Step(0.0f, true);
    Step(0.0f, false);
    EXPECT_EQ(selectable->currentSelectionState(), SelectionState::Disabled);
    EXPECT_EQ(rig->eventSystem->currentSelectedGameObject(), nullptr);

    group->SetInteractable(true);
    EXPECT_EQ(selectable->shown.back(), SelectionState::Highlighted);
    group->SetEnabled(false);
    group->SetInteractable(false);
    EXPECT_TRUE(selectable->IsInteractable());
}

// An override that throws is logged; the pointer's other events still arrive.
TEST_F(SelectableTest, ThrowingTransitionDoesNotStopTheEvents) {
    selectable->throwOnPressed = true;
    int clicks = 0;
    auto subscription = selectable->onClick.Add([&clicks] { ++clicks; });
    Step(0.0f, false);
    Step(0.0f, true);
    Step(0.0f, false);
    EXPECT_EQ(log.Messages(LogType::Exception).size(), 1u);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(selectable->shown.back(), SelectionState::Selected);
}

// A sprite swap shows the state's sprite instead of the image's own, and the own one again where
// the state has none.
TEST_F(SelectableTest, SpriteSwapShowsTheStateSprites) {
    auto own = std::make_unique<Sprite>();
    auto pressed = std::make_unique<Sprite>();
    image->SetSprite(own.get());
    SpriteState sprites;
    sprites.pressedSprite = Ref<Sprite>(pressed.get());
    selectable->SetTransition(Selectable::Transition::SpriteSwap);
    selectable->SetSpriteState(sprites);

    Step(0.0f, true);
    EXPECT_EQ(image->activeSprite(), pressed.get());
    EXPECT_EQ(image->tintColor(), Color::white());
    Step(0.0f, false);
    EXPECT_EQ(image->activeSprite(), own.get());
}

}  // namespace
}  // namespace Smeltry
