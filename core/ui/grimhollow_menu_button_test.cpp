/*
 * Checks how the menu button's states reach its visualizer and its events. Some tests call
 * ShowMenuButtonState directly with a visualizer and a bare set of events; the others put a real
 * button on a canvas and drive it with a test pointer. Both kinds record the event names in
 * raised, and Untouch and Look turn the visualizer's label, frame and main graphic into one word
 * to compare. Look can tell a press from the normal state only when Untouch ran just before.
 */
#include "core/ui/grimhollow_menu_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ui/grimhollow_menu_button_visualizer.h"
#include "engine/object/exceptions.h"
#include "engine/render/sprite.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/ui_rig.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Grimhollow::Core::UI {
namespace {

using Smeltry::SelectionState;

const Smeltry::Color kDefaultColor{1.0f, 1.0f, 1.0f, 1.0f};
const Smeltry::Color kHoverColor{1.0f, 0.5f, 0.0f, 1.0f};
// Differs from both state colours, so a label that still has it was not recoloured.
const Smeltry::Color kUntouchedColor{0.0f, 0.0f, 1.0f, 1.0f};

// A button whose label, frame and main graphic start in a look no state shows, so a test can tell
// which state was shown, or that none was.
class GrimhollowMenuButtonTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The sprites are told apart by address alone, so four separate objects are enough and
        // they need no picture.
        defaultSprite = std::make_unique<Smeltry::Sprite>();
        hoverSprite = std::make_unique<Smeltry::Sprite>();
        mainSprite = std::make_unique<Smeltry::Sprite>();
        untouchedSprite = std::make_unique<Smeltry::Sprite>();
    }
    void TearDown() override {
        // Released before the base teardown; left to the member destructors, they would go only
        // after the engine fixture had finished.
        defaultSprite.reset();
        hoverSprite.reset();
        mainSprite.reset();
        untouchedSprite.reset();
        EngineFixture::TearDown();
    }

    // Built inactive and woken with its fields set, as content would.
    GrimhollowMenuButtonVisualizer* MakeVisualizer(Smeltry::Trellin* object) {
        auto* frameImage =
            Smeltry::Trellin::Create("Frame", object->GetTransform())->AddComponent<Smeltry::Image>();
        auto* mainImage =
            Smeltry::Trellin::Create("Main", object->GetTransform())->AddComponent<Smeltry::Image>();
        // ToHighlighted enables the main graphic only if it has a sprite, so without this line the
        // hover look would never match.
        mainImage->SetSprite(mainSprite.get());
        auto* label =
            Smeltry::Trellin::Create("Label", object->GetTransform())->AddComponent<Smeltry::Text>();
        auto* visualizer = object->AddComponent<GrimhollowMenuButtonVisualizer>();
        visualizer->frame = frameImage;
        visualizer->mainGraphic = mainImage;
        visualizer->buttonText = label;
        visualizer->defaultSprite = defaultSprite.get();
        visualizer->hoverSprite = hoverSprite.get();
        visualizer->defaultTextColor = kDefaultColor;
        visualizer->hoverTextColor = kHoverColor;
        // With localisation on, Awake would replace "Play" with the translation of Menus/Play and
        // give the hover text the same words.
        visualizer->localiseTextOnAwake = false;
        visualizer->defaultText = "Play";
        visualizer->hoverText = "Play now";
        return visualizer;
    }

    void Untouch(GrimhollowMenuButtonVisualizer* visualizer) const {
        visualizer->Frame()->SetSprite(untouchedSprite.get());
        // Enabled is also what the hover look wants, but the sprite, colour and text set here keep
        // the two apart.
        visualizer->MainGraphic()->SetEnabled(true);
        visualizer->buttonText->SetColor(kUntouchedColor);
        visualizer->buttonText->SetText("untouched");
    }

    // "normal", "hover", "pressed" (the normal look with the text left alone) or "untouched".
    std::string Look(GrimhollowMenuButtonVisualizer* visualizer) const {
        const Smeltry::Text* label = visualizer->buttonText.Get();
        const Smeltry::Sprite* frameSprite = visualizer->Frame()->sprite();
        const bool mainShown = visualizer->MainGraphic()->Enabled();
        if (frameSprite == untouchedSprite.get() && mainShown && label->color() == kUntouchedColor &&
            label->text() == "untouched")
            return "untouched";
        if (frameSprite == hoverSprite.get() && mainShown && label->color() == kHoverColor &&
            label->text() == "Play now")
            return "hover";
        // Normal and pressed share the frame, the colour and the hidden main graphic. Only the
        // text separates them: ToNormal writes "Play", while ToPressed leaves "untouched"
        // standing.
        if (frameSprite == defaultSprite.get() && !mainShown && label->color() == kDefaultColor) {
            if (label->text() == "Play") return "normal";
            if (label->text() == "untouched") return "pressed";
        }
        // Reached when only part of a look was applied, so a half-finished change fails the
        // comparison instead of passing as a state.
        return "mixed";
    }

    // The callbacks append through this fixture, so the names stand in raised in the order the
    // events came.
    void Record(MenuButtonStateEvents& events) {
        subscriptions.push_back(events.OnNormal.Add([this] { raised.push_back("OnNormal"); }));
        subscriptions.push_back(events.OnHighlighted.Add([this] { raised.push_back("OnHighlighted"); }));
        subscriptions.push_back(events.OnPressed.Add([this] { raised.push_back("OnPressed"); }));
        subscriptions.push_back(events.OnSelected.Add([this] { raised.push_back("OnSelected"); }));
        subscriptions.push_back(events.OnDisabled.Add([this] { raised.push_back("OnDisabled"); }));
    }

    // Tests clear this before the step they check, so it holds only that step's events.
    std::vector<std::string> raised;
    // Declared after raised, so it is destroyed before the list the callbacks write to.
    std::vector<Smeltry::Subscription> subscriptions;

    std::unique_ptr<Smeltry::Sprite> defaultSprite;
    std::unique_ptr<Smeltry::Sprite> hoverSprite;
    std::unique_ptr<Smeltry::Sprite> mainSprite;
    std::unique_ptr<Smeltry::Sprite> untouchedSprite;
};

// The clickable button shows its press; the hold-to-confirm one keeps the look it had.
TEST_F(GrimhollowMenuButtonTest, EachStateShowsItsLookAndRaisesItsEvent) {
    struct Case {
        SelectionState state;
        PressedLook pressedLook;
        const char* look;
        const char* event;
    };
    // Five states, each with both pressed looks. Only the Pressed rows differ between the halves:
    // "pressed" against "untouched". Selected and Disabled raise their event but leave the look
    // alone in both.
    const Case cases[] = {
        {SelectionState::Normal, PressedLook::ToPressed, "normal", "OnNormal"},
        {SelectionState::Highlighted, PressedLook::ToPressed, "hover", "OnHighlighted"},
        {SelectionState::Pressed, PressedLook::ToPressed, "pressed", "OnPressed"},
        {SelectionState::Selected, PressedLook::ToPressed, "untouched", "OnSelected"},
        {SelectionState::Disabled, PressedLook::ToPressed, "untouched", "OnDisabled"},
        {SelectionState::Normal, PressedLook::Unchanged, "normal", "OnNormal"},
        {SelectionState::Highlighted, PressedLook::Unchanged, "hover", "OnHighlighted"},
        {SelectionState::Pressed, PressedLook::Unchanged, "untouched", "OnPressed"},
        {SelectionState::Selected, PressedLook::Unchanged, "untouched", "OnSelected"},
        {SelectionState::Disabled, PressedLook::Unchanged, "untouched", "OnDisabled"},
    };
    GrimhollowMenuButtonVisualizer* visualizer = MakeVisualizer(Smeltry::Trellin::Create("Button"));
    MenuButtonStateEvents events;
    Record(events);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Starting each row from the untouched look keeps the result free of the row before:
        // otherwise Selected would show whatever the previous state had drawn.
        Untouch(visualizer);
        raised.clear();
        ShowMenuButtonState(c.state, visualizer, events, c.pressedLook);
        EXPECT_EQ(Look(visualizer), c.look);
        // Comparing the whole list also catches a second event, not just a missing one.
        EXPECT_EQ(raised, std::vector<std::string>{c.event});
    }
}

// The state is cast from 5, which no enumerator has, and the exception must carry the parameter's
// name.
TEST_F(GrimhollowMenuButtonTest, AStateOutsideTheEnumerationThrowsNamingState) {
    GrimhollowMenuButtonVisualizer* visualizer = MakeVisualizer(Smeltry::Trellin::Create("Button"));
    MenuButtonStateEvents events;
    Record(events);
    Untouch(visualizer);
    try {
        ShowMenuButtonState(static_cast<SelectionState>(5), visualizer, events, PressedLook::ToPressed);
        FAIL() << "no exception";
    } catch (const Smeltry::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "state");
    }
    // The throw comes before anything is drawn or raised, so a bad state leaves no half-made
    // change behind.
    EXPECT_EQ(Look(visualizer), "untouched");
    EXPECT_TRUE(raised.empty());
    // Without a visualizer even a bad state is ignored: such a button does nothing at all.
    EXPECT_NO_THROW(
        ShowMenuButtonState(static_cast<SelectionState>(-1), nullptr, events, PressedLook::ToPressed));
    // A valid state is dropped as well, event included: the events depend on there being a
    // visualizer.
    ShowMenuButtonState(SelectionState::Highlighted, nullptr, events, PressedLook::ToPressed);
    EXPECT_TRUE(raised.empty());
}

// Driven by the pointer: the visualizer on the button's own object is found without being set,
// the engine's own tint is not laid over the button, and a press shows the pressed look.
TEST_F(GrimhollowMenuButtonTest, ThePointerDrivesTheVisualizerOnTheButtonsObject) {
    Smeltry::Testing::UiRig rig;
    Smeltry::Canvas* canvas = rig.MakeCanvas("Menu", 5.0f);
    Smeltry::Image* background = Smeltry::Testing::UiRig::MakeImage("Button", canvas->GetTransform());
    Smeltry::Trellin* object = background->GetTrellin();
    // Inactive while the parts are put together, so the visualizer wakes with its texts and
    // sprites set.
    object->SetActive(false);
    GrimhollowMenuButtonVisualizer* visualizer = MakeVisualizer(object);
    auto* button = object->AddComponent<GrimhollowMenuButton>();
    button->SetTargetGraphic(background);
    Record(*button);
    // Aimed past the button before it wakes, so that its first state is normal and not hover.
    rig.AimAt({0.0f, 10.0f, 5.0f});
    object->SetActive(true);
    RunFrames(1);
    // The button's own visualizer field was left empty, so this one was found on the object.
    EXPECT_EQ(button->Visualizer(), visualizer);
    EXPECT_EQ(Look(visualizer), "normal");

    raised.clear();
    rig.AimAt({0.0f, 0.0f, 5.0f});
    RunFrames(1);
    EXPECT_EQ(Look(visualizer), "hover");
    EXPECT_EQ(raised, std::vector<std::string>{"OnHighlighted"});
    // The target graphic is set, so an engine tint would have something to colour; white shows
    // that none was applied.
    EXPECT_EQ(background->tintColor(), Smeltry::Color::white()) << "no engine tint";

    raised.clear();
    rig.pointer->SetPressed(true);
    RunFrames(1);
    // The press makes it the selection first, then shows it pressed.
    EXPECT_EQ(raised, (std::vector<std::string>{"OnSelected", "OnPressed"}));
    // Look would answer "mixed" here, since the label still has its hover text and not
    // "untouched", so the frame and the text are checked one by one.
    EXPECT_EQ(visualizer->Frame()->sprite(), defaultSprite.get());
    EXPECT_EQ(visualizer->buttonText->text(), "Play now") << "a press leaves the text alone";

    // Released and left, the pressed button is the selection: that shows nothing new.
    raised.clear();
    rig.pointer->SetPressed(false);
    rig.AimAt({0.0f, 10.0f, 5.0f});
    RunFrames(1);
    // Guards the call to back(), which is undefined on an empty vector. Only the last event is
    // compared, since release and leaving may pass through other states first.
    ASSERT_FALSE(raised.empty());
    EXPECT_EQ(raised.back(), "OnSelected");
    EXPECT_EQ(visualizer->Frame()->sprite(), defaultSprite.get());

    raised.clear();
    // Clearing the selection reaches the button at once: the normal look and its event are checked
    // without running another frame.
    rig.eventSystem->SetSelectedGameObject(nullptr);
    EXPECT_EQ(Look(visualizer), "normal");
    EXPECT_EQ(raised, std::vector<std::string>{"OnNormal"});
}

// The pointer rests on the button for two frames, so a highlight would be due. With no visualizer
// there is no event, and the button does not fall back to the engine's tint either.
TEST_F(GrimhollowMenuButtonTest, AButtonWithoutAVisualizerDoesNothing) {
    Smeltry::Testing::UiRig rig;
    Smeltry::Canvas* canvas = rig.MakeCanvas("Menu", 5.0f);
    Smeltry::Image* background = Smeltry::Testing::UiRig::MakeImage("Button", canvas->GetTransform());
    auto* button = background->GetTrellin()->AddComponent<GrimhollowMenuButton>();
    button->SetTargetGraphic(background);
    Record(*button);
    rig.AimAt({0.0f, 0.0f, 5.0f});
    RunFrames(2);
    EXPECT_EQ(button->Visualizer(), nullptr);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(background->tintColor(), Smeltry::Color::white());
}

}  // namespace
}  // namespace Grimhollow::Core::UI
